#include "engine/core/paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace engine::Paths {

namespace {
std::string persistentPath;
std::string dataPath;

std::filesystem::path Executable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

// "data" next to the program (a build tree links the checkout's there), else where an install puts it:
// <prefix>/share/<program>/data beside <prefix>/bin/<program>. The first place is named when neither
// exists, so that the message about a missing file says where it was looked for.
std::string FindDataPath() {
    const std::filesystem::path exe = Executable();
    const std::filesystem::path beside = exe.parent_path() / "data";
    const std::filesystem::path installed =
        exe.parent_path().parent_path() / "share" / exe.filename() / "data";
    for (const std::filesystem::path& candidate : {beside, installed}) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec))
            return std::filesystem::weakly_canonical(candidate, ec).string();
    }
    return beside.string();
}

// Creates each missing folder on the way, readable by its owner only whatever the umask. Folders that
// already exist keep their permissions: a folder the user names may hold more than our files.
void CreatePrivateDirectories(const std::filesystem::path& path, std::error_code& ec) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : path) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) {
            ::chmod(partial.c_str(), 0700);
        } else if (errno != EEXIST) {
            ec = std::error_code(errno, std::generic_category());
            return;
        }
    }
}
} // namespace

std::string DefaultPersistentDataPath(const std::string& appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Join(xdg, appName);
    const char* home = std::getenv("HOME");
    return Join(Join(home && *home ? home : ".", ".local/share"), appName);
}

const std::string& PersistentDataPath() {
    return persistentPath;
}

bool SetPersistentDataPath(const std::string& path, std::string* error) {
    std::error_code ec;
    CreatePrivateDirectories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        if (error)
            *error = "cannot use data directory '" + path + "': " + (ec ? ec.message() : "not a directory");
        return false;
    }
    persistentPath = path;
    return true;
}

const std::string& DataPath() {
    if (dataPath.empty()) dataPath = FindDataPath();
    return dataPath;
}

void SetDataPath(const std::string& path) {
    dataPath = path;
}

std::string Join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return (std::filesystem::path(directory) / name).string();
}

} // namespace engine::Paths
