#include "kernel/analysis/ga_settings.h"

#include "engine/core/paths.h"
#include "engine/net/http_client.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Kernel::Analysis {

namespace {

constexpr size_t kMaxFileBytes = 16 * 1024;
constexpr size_t kMaxKeyLength = 128;
constexpr size_t kMaxUrlLength = 512;

struct Field {
    const char* key;
    const char* variable;
    std::string GaSettings::*member;
};
const Field kFields[] = {
    {"GameKey", "RIDEHOP_ANALYTICS_GAME_KEY", &GaSettings::gameKey},
    {"SecretKey", "RIDEHOP_ANALYTICS_SECRET_KEY", &GaSettings::secretKey},
    {"Url", "RIDEHOP_ANALYTICS_URL", &GaSettings::url},
};

// The value's fault, or empty. The game key goes into the request path, so it is letters and digits.
std::string Check(const Field& field, const std::string& value) {
    const std::string key = field.key;
    if (key == "Url") {
        if (value.size() > kMaxUrlLength)
            return "is longer than " + std::to_string(kMaxUrlLength) + " characters";
        if (!engine::IsSecureOrLoopbackUrl(value))
            return "must be an https:// address (plain http only to a loopback address such as 127.0.0.1)";
        return "";
    }
    if (value.empty() || value.size() > kMaxKeyLength)
        return "must be 1 to " + std::to_string(kMaxKeyLength) + " characters";
    for (const char c : value) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool printable = c > ' ' && c < 127;
        if (key == "GameKey" ? !alnum : !printable)
            return key == "GameKey" ? "must hold only letters and digits"
                                    : "must hold no spaces or control characters";
    }
    return "";
}

void AddError(std::string& errors, const std::string& error) {
    errors += (errors.empty() ? "" : "\n") + error;
}

} // namespace

GaSettingsResult ReadGaSettings(const std::string& dataDirectory) {
    GaSettingsResult result;
    const std::string path = engine::Paths::Join(dataDirectory, kGaSettingsFile);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const auto size = std::filesystem::file_size(path, ec);
        nlohmann::json json;
        if (ec || size > kMaxFileBytes) {
            AddError(result.error, "The analytics settings " + path + " are larger than " +
                                       std::to_string(kMaxFileBytes) + " bytes; they are not used");
        } else {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            json = nlohmann::json::parse(text.str(), nullptr, false);
            if (!json.is_object()) {
                AddError(result.error,
                         "The analytics settings " + path + " are not a JSON object; they are not used");
                json = nlohmann::json();
            }
        }
        for (const Field& field : kFields) {
            if (!json.is_object() || !json.contains(field.key)) continue;
            const nlohmann::json& value = json[field.key];
            std::string fault =
                value.is_string() ? Check(field, value.get<std::string>()) : "must be a string";
            if (fault.empty())
                result.settings.*field.member = value.get<std::string>();
            else
                AddError(result.error, "The analytics settings " + path + ": \"" + field.key + "\" " + fault);
        }
    }
    for (const Field& field : kFields) {
        const char* value = std::getenv(field.variable);
        if (!value || !*value) continue;
        if (const std::string fault = Check(field, value); !fault.empty()) {
            AddError(result.error, std::string("The environment variable ") + field.variable + " " + fault);
            result.settings.*field.member = "";
        } else {
            result.settings.*field.member = value;
        }
    }
    if (result.settings.url.empty() && !result.settings.gameKey.empty()) result.settings.url = kGaDefaultUrl;
    return result;
}

std::string GaSettingsHelp() {
    return std::string("set them in ") + kGaSettingsFile +
           " in the data directory or in RIDEHOP_ANALYTICS_GAME_KEY and RIDEHOP_ANALYTICS_SECRET_KEY";
}

} // namespace Kernel::Analysis
