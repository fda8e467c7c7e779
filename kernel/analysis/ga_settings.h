// Where the collector is and the keys to speak to it: the settings file "AnalyticsSettings.json" in
// the data directory, overridden key by key by the environment (RIDEHOP_ANALYTICS_GAME_KEY,
// RIDEHOP_ANALYTICS_SECRET_KEY, RIDEHOP_ANALYTICS_URL).
#pragma once

#include <string>

namespace Kernel::Analysis {

struct GaSettings {
    std::string gameKey;
    std::string secretKey; // never logged, printed or stored anywhere else
    std::string url;       // the endpoint's base, before "/v2"

    bool Configured() const { return !gameKey.empty() && !secretKey.empty() && !url.empty(); }
    // The keys not set ("GameKey, SecretKey"), empty when all are.
    std::string Missing() const;
};

struct GaSettingsResult {
    GaSettings settings; // only what passed the checks
    std::string error;   // what was wrong, naming the file or variable and the key; empty when all was well
};

constexpr const char* kGaSettingsFile = "AnalyticsSettings.json";
constexpr const char* kGaDefaultUrl = "https://api.gameanalytics.com";

GaSettingsResult ReadGaSettings(const std::string& dataDirectory);
// Where the keys can be set, for the log line that says none are.
std::string GaSettingsHelp();

} // namespace Kernel::Analysis
