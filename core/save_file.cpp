/*
 * Reads save files and replaces them so that a failed write leaves the old contents in place.
 * WriteAtomically fills a temporary file beside the target, flushes it and renames it over the
 * target; RemoveLeftovers deletes temporaries that an interrupted write left, known by the name
 * pattern CreateTemporary builds. Read takes only a regular file of at most kMaxBytes, and
 * SetAside moves a file with a problem to a time-stamped name.
 */
#include "core/save_file.h"

#include "engine/core/log.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Kernel::SaveFile {

namespace {

constexpr size_t kTemporaryTagLength = 6;
constexpr std::string_view kTemporarySuffix = ".tmp";

// Uses errno as the failed call left it, so it must run before any other system call.
std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Closes the descriptor when the scope ends, unless Release took it back.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Leaves -1 behind, which the destructor skips; the caller must close the descriptor from then
    // on.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The folder that holds `path`, opened, and the file's name in it. Everything after works relative to
// that one folder, so the temporary file, the rename and the folder flush all meet the same folder.
FileDescriptor OpenFolderOf(const std::string& path, std::string& name) {
    const std::filesystem::path file(path);
    name = file.filename().string();
    const std::filesystem::path parent = file.parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    return FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::string RandomTag() {
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    // The array's size counts the ending NUL, so the last usable index is sizeof - 2, here 35 for
    // 36 characters.
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
    std::string tag(kTemporaryTagLength, ' ');
    for (char& c : tag)
        c = alphabet[pick(generator)];
    return tag;
}

bool IsTemporaryNameOf(std::string_view candidate, const std::string& name) {
    // For the name save.dat the length must be 8 + 1 + 6 + 4 = 19, as in save.dat.a1b2c3.tmp. The
    // exact length also keeps the indexing below in range.
    if (candidate.size() != name.size() + 1 + kTemporaryTagLength + kTemporarySuffix.size()) return false;
    if (!candidate.starts_with(name) || candidate[name.size()] != '.' ||
        !candidate.ends_with(kTemporarySuffix))
        return false;
    for (char c : candidate.substr(name.size() + 1, kTemporaryTagLength))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// "<name>.<tag>.tmp", created only if nothing of that name exists, and never through a link.
int CreateTemporary(int folder, const std::string& name, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = name + "." + RandomTag() + std::string(kTemporarySuffix);
        const int fd =
            ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name that is already taken is worth another tag; any other failure goes back at
        // once with errno intact.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked, so the loop goes on with what is left.
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames unless `to` exists. File systems without the no-replace rename get a check first.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0) {
        // The same errno the no-replace rename sets for a taken name; SetAside relies on it to try
        // the next one.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

ReadResult Read(const std::string& path, std::string& contents, std::string& error) {
    contents.clear();
    // Looking before opening keeps a FIFO from blocking the start and a device from being opened at all.
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = SystemError("cannot inspect it");
        return ReadResult::Failed;
    }
    if (S_ISLNK(found.st_mode)) {
        error = "it is a symbolic link, not a file";
        return ReadResult::Failed;
    }
    if (!S_ISREG(found.st_mode)) {
        error = "it is not a regular file";
        return ReadResult::Failed;
    }
    // The path may have changed since lstat. O_NONBLOCK keeps the open from waiting on a FIFO,
    // O_NOFOLLOW refuses a link, and the fstat below judges the object that was really opened.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A file that vanished after the first look counts as missing, not as a failure.
        if (errno == ENOENT) return ReadResult::Missing;
        error = SystemError("cannot open it");
        return ReadResult::Failed;
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) {
        error = SystemError("cannot inspect it");
        return ReadResult::Failed;
    }
    if (!S_ISREG(opened.st_mode)) {
        error = "it is not a regular file";
        return ReadResult::Failed;
    }
    const auto tooLarge = [] { return "it is larger than " + std::to_string(kMaxBytes) + " bytes"; };
    if (static_cast<uintmax_t>(opened.st_size) > kMaxBytes) {
        error = tooLarge();
        return ReadResult::Failed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        // An empty file ends here at once and counts as read, with empty contents.
        if (got == 0) return ReadResult::Read;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = SystemError("cannot read it");
            contents.clear();
            return ReadResult::Failed;
        }
        contents.append(buffer, static_cast<size_t>(got));
        // The buffer goes over the limit by at most one chunk of 4096 bytes before it is dropped.
        if (contents.size() > kMaxBytes) { // it grew while being read
            error = tooLarge();
            contents.clear();
            return ReadResult::Failed;
        }
    }
}

bool WriteAtomically(const std::string& path, std::string_view contents, std::string& error) {
    std::string name;
    const FileDescriptor folder = OpenFolderOf(path, name);
    if (folder.Get() < 0) {
        error = SystemError("cannot open its folder");
        return false;
    }
    std::string temporary;
    FileDescriptor fd(CreateTemporary(folder.Get(), name, temporary));
    if (fd.Get() < 0) {
        error = SystemError("cannot create a temporary file next to it");
        return false;
    }
    const auto fail = [&](const std::string& what) {
        // The message is built before the unlink, which could overwrite errno. The target has not
        // been touched at this point.
        error = SystemError(what);
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        return false;
    };
    // The mode given at creation is narrowed by the umask; this sets it to exactly 0600.
    if (::fchmod(fd.Get(), 0600) != 0) return fail("cannot make " + temporary + " private");
    if (!WriteAll(fd.Get(), contents)) return fail("cannot write " + temporary);
    // The contents must reach the disk before the rename, or a power loss could leave the final
    // name on an incomplete file.
    if (::fsync(fd.Get()) != 0) return fail("cannot flush " + temporary);
    // Release comes first so that the destructor does not close the same number again, even when
    // this close reports an error.
    if (::close(fd.Release()) != 0) return fail("cannot close " + temporary);
    // The rename replaces the target in one step, so a reader opening the path finds either the
    // old file or the new one.
    if (::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0)
        return fail("cannot replace it with " + temporary);
    // Makes the rename itself durable; file systems that cannot flush a folder are not an error.
    ::fsync(folder.Get());
    return true;
}

// Best effort: failures are passed over in silence. The temporary of a write still under way
// matches the pattern too, so call this only when none is running for the path.
void RemoveLeftovers(const std::string& path) {
    std::string name;
    const FileDescriptor folder = OpenFolderOf(path, name);
    if (folder.Get() < 0) return;
    // closedir also closes the descriptor that fdopendir took, so the listing gets a duplicate and
    // folder stays open for the calls in the loop.
    const int listed = ::dup(folder.Get());
    if (listed < 0) return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryNameOf(entry->d_name, name)) continue;
        struct stat found {};
        if (::fstatat(folder.Get(), entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(found.st_mode))
            ::unlinkat(folder.Get(), entry->d_name, 0);
    }
    ::closedir(entries);
}

// Reports through the log alone. If the move fails, the file stays at its path.
void SetAside(const std::string& path, const std::string& problem) {
    const std::string stamped = path + ".corrupt-" + LocalTimeStamp();
    std::string aside = stamped;
    bool moved = false;
    // The first try uses the bare stamp; further files set aside within the same second get -2,
    // then -3 and so on.
    for (int counter = 2; counter < 1000; ++counter) {
        if (RenameWithoutReplacing(path, aside)) {
            moved = true;
            break;
        }
        if (errno != EEXIST) break;
        aside = stamped + "-" + std::to_string(counter);
    }
    const std::string outcome = moved ? "moved it to " + aside : SystemError("could not move it to " + aside);
    engine::Log::Warning("Save file " + path + " " + problem + "; " + outcome +
                         " and started from fresh values");
}

} // namespace Kernel::SaveFile
