// The analytics settings reader on any file: it never crashes, and an address it accepts is one the
// sender may speak to (https, or plain http only to a loopback address).
#include "kernel/analysis/ga_settings.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A folder of its own per process (libFuzzer's -jobs run several), in memory where there is one.
const std::filesystem::path& SettingsFolder() {
    static const std::filesystem::path folder = [] {
        for (const char* name :
             {"RIDEHOP_ANALYTICS_GAME_KEY", "RIDEHOP_ANALYTICS_SECRET_KEY", "RIDEHOP_ANALYTICS_URL"})
            unsetenv(name);
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("ridehop-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] { std::filesystem::remove_all(SettingsFolder()); });
        return path;
    }();
    return folder;
}

bool SpeakableUrl(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://127.") ||
           url.starts_with("http://localhost") || url.starts_with("http://[::1]");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = SettingsFolder();
    std::ofstream(folder / Kernel::Analysis::kGaSettingsFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const Kernel::Analysis::GaSettingsResult read = Kernel::Analysis::ReadGaSettings(folder.string());
    if (!read.settings.url.empty() && !SpeakableUrl(read.settings.url)) std::abort();
    return 0;
}
