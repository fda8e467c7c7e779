#include "core/data_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kernel::DataFile {

namespace {

class TooDeep : public std::exception {};

} // namespace

bool ReadText(const std::string& path, std::string& text, std::string& error) {
    // Non-blocking, so that a FIFO in the file's place cannot stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok)
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(info.st_size) > kMaxBytes) {
        error = "is larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
        ok = false;
    }
    text.clear();
    char buffer[16384];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            ok = false;
        } else if (text.size() + static_cast<size_t>(got) > kMaxBytes) {
            error = "is larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
            ok = false;
        } else {
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return ok;
}

Parsed Parse(std::string_view text, int maxDepth) {
    using Event = nlohmann::json::parse_event_t;
    Parsed parsed;
    try {
        parsed.root = nlohmann::json::parse(text, [maxDepth](int depth, Event event, nlohmann::json&) {
            if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
                throw TooDeep();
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
