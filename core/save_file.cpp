#include "core/save_file.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Kernel::SaveFile {

namespace {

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
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; file systems that cannot sync a directory are not an error.
void SyncDirectoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path directory = parent.empty() ? std::filesystem::path(".") : parent;
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

} // namespace

ReadResult Read(const std::string& path, std::string& contents, std::string& error) {
    contents.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = SystemError("cannot open it");
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = SystemError("cannot inspect it");
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return ReadResult::Failed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) return ReadResult::Read;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = SystemError("cannot read it");
            contents.clear();
            return ReadResult::Failed;
        }
        contents.append(buffer, static_cast<size_t>(got));
    }
}

bool WriteAtomically(const std::string& path, std::string_view contents, std::string& error) {
    const std::string temporary = path + ".tmp";
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.Get() < 0) {
        error = SystemError("cannot create " + temporary);
        return false;
    }
    const auto fail = [&](const std::string& what) {
        error = SystemError(what);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteAll(fd.Get(), contents)) return fail("cannot write " + temporary);
    if (::fsync(fd.Get()) != 0) return fail("cannot flush " + temporary);
    if (::close(fd.Release()) != 0) return fail("cannot close " + temporary);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace it with " + temporary);
    SyncDirectoryOf(path);
    return true;
}

void SetAside(const std::string& path, const std::string& problem) {
    const std::string aside = path + ".corrupt";
    std::string outcome;
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        outcome = "moved it to " + aside;
    } else {
        outcome = SystemError("could not move it to " + aside);
    }
    engine::Log::Warning("Save file " + path + " " + problem + "; " + outcome +
                         " and started from fresh values");
}

} // namespace Kernel::SaveFile
