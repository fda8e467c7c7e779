/*
 * Loads a data file in two separate steps: ReadText brings in the bytes under a size limit, and
 * Parse turns them into JSON under a nesting limit. Both report problems as a phrase without the
 * file's name, and an empty error string means success.
 */
#include "core/data_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kernel::DataFile {

namespace {

// Thrown from the parser's callback to abandon the parse at once; a type of its own keeps it apart
// from the library's syntax errors.
class TooDeep : public std::exception {};

} // namespace

bool ReadText(const std::string& path, std::string& text, std::string& error) {
    const std::string tooLarge = "is larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
    // Reads errno, so it must run straight after the call that failed.
    const auto failed = [&error] { error = std::string("cannot be read (") + std::strerror(errno) + ")"; };
    text.clear();
    error.clear();
    // Non-blocking, so that a FIFO in the file's place cannot stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failed();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        failed();
    else if (!S_ISREG(info.st_mode))
        error = "is not a regular file";
    else if (static_cast<unsigned long long>(info.st_size) > kMaxBytes)
        error = tooLarge;
    char buffer[16384];
    // The limit is checked again for each block because the file may grow after fstat. A read
    // interrupted by a signal matches no branch and is simply retried. After a failure `text` may
    // hold part of the file.
    while (error.empty()) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0 && errno != EINTR)
            failed();
        else if (got > 0 && text.size() + static_cast<size_t>(got) > kMaxBytes)
            error = tooLarge;
        else if (got > 0)
            text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return error.empty();
}

Parsed Parse(std::string_view text, int maxDepth) {
    using Event = nlohmann::json::parse_event_t;
    Parsed parsed;
    try {
        parsed.root = nlohmann::json::parse(text, [maxDepth](int depth, Event event, nlohmann::json&) {
            // The callback's depth is 0 for the outermost container, so with maxDepth 16 the
            // sixteenth level arrives as 15 and passes, and the seventeenth throws.
            if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
                throw TooDeep();
            // Returning false would make the parser drop the value silently.
            return true;
        });
    } catch (const TooDeep&) {
        parsed.root = nullptr;
        parsed.error = "nests arrays or objects deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        parsed.root = nullptr;
        parsed.error = std::string("is not valid JSON (") + e.what() + ")";
    }
    return parsed;
}

} // namespace Kernel::DataFile
