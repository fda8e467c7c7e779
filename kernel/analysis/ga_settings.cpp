/*
 * Settings are gathered in two passes, first the JSON file and then the environment. Both walk the
 * same field table and use the same check, so a variable that is set outranks the file. A refused
 * value leaves its field empty and adds a line to the error text, while the other fields are still
 * read. The default address is filled in last, after both passes. No error text repeats a field's
 * value, so the secret key does not reach the log that way.
 */
#include "kernel/analysis/ga_settings.h"

#include "engine/core/paths.h"
#include "engine/net/http_client.h"

#include <algorithm>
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
// The order here is also the order in which Missing() lists the unset keys. A new setting is read
// only once it has a row here, and Check applies the secret key's rules to any key other than Url
// and GameKey.
const Field kFields[] = {
    {"GameKey", "RIDEHOP_ANALYTICS_GAME_KEY", &GaSettings::gameKey},
    {"SecretKey", "RIDEHOP_ANALYTICS_SECRET_KEY", &GaSettings::secretKey},
    {"Url", "RIDEHOP_ANALYTICS_URL", &GaSettings::url},
};

// "https://host/" -> "https://host": the request paths are appended with their own "/".
std::string WithoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

// The value's fault, or empty. The game key goes into the request path, so it is letters and digits;
// the address is a base that paths are appended to, so it carries no user name, query or fragment
// (and nothing that could hold a password ends up in the log line that names the collector).
std::string Check(const Field& field, const std::string& value) {
    // Each text returned is the tail of a sentence that the caller opens with the key or the
    // variable, which is why it starts with a verb.
    const std::string key = field.key;
    if (key == "Url") {
        if (value.size() > kMaxUrlLength)
            return "is longer than " + std::to_string(kMaxUrlLength) + " characters";
        if (value.find_first_of("@?# \t\r\n") != std::string::npos)
            return "must be a plain address, without a user name, query, fragment or spaces";
        if (!engine::IsSecureOrLoopbackUrl(value))
            return "must be an https:// address (plain http only to a loopback address such as 127.0.0.1)";
        return "";
    }
    if (value.empty() || value.size() > kMaxKeyLength)
        return "must be 1 to " + std::to_string(kMaxKeyLength) + " characters";
    for (const char c : value) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Bytes from 128 up fail both tests whether char is signed or not: signed they are
        // negative, unsigned they lie above 126.
        const bool printable = c > ' ' && c < 127;
        if (key == "GameKey" ? !alnum : !printable)
            return key == "GameKey" ? "must hold only letters and digits"
                                    : "must hold no spaces or control characters";
    }
    return "";
}

// A key from the file as the log may show it: printable characters, at most 40 of them.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c >= ' ' && c < 127 && out.size() < 40) out += c;
    // The dots mark dropped characters as well as cut ones: a key of 41 letters shows 40 and the
    // dots, and "a", tab, "b" shows as "ab...".
    return out.size() < text.size() ? out + "..." : out;
}

void AddError(std::string& errors, const std::string& error) {
    errors += (errors.empty() ? "" : "\n") + error;
}

} // namespace

GaSettingsResult ReadGaSettings(const std::string& dataDirectory) {
    GaSettingsResult result;
    // An address given but refused leaves the collector off rather than sending to the default one.
    bool urlRefused = false;
    // In the environment pass the field may already hold a good value from the file. Clearing it
    // keeps a bad variable from quietly falling back to that value.
    auto refuse = [&](const Field& field, const std::string& error) {
        AddError(result.error, error);
        result.settings.*field.member = "";
        urlRefused = urlRefused || field.member == &GaSettings::url;
    };
    const std::string path = engine::Paths::Join(dataDirectory, kGaSettingsFile);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // The size is asked before anything is read, so an oversized file is not loaded first.
        // Exactly 16384 bytes still pass.
        const auto size = std::filesystem::file_size(path, ec);
        nlohmann::json json;
        if (ec || size > kMaxFileBytes) {
            AddError(result.error, "The analytics settings " + path + " are larger than " +
                                       std::to_string(kMaxFileBytes) + " bytes; they are not used");
        } else {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // With exceptions turned off, broken JSON comes back as a discarded value. That is not
            // an object either, so syntax errors and a top-level array or number share one branch.
            json = nlohmann::json::parse(text.str(), nullptr, false);
            if (!json.is_object()) {
                AddError(result.error,
                         "The analytics settings " + path + " are not a JSON object; they are not used");
                json = nlohmann::json();
            }
        }
        for (const Field& field : kFields) {
            // An absent key is no error: its field stays empty for the environment to fill.
            if (!json.is_object() || !json.contains(field.key)) continue;
            const nlohmann::json& value = json[field.key];
            std::string fault =
                value.is_string() ? Check(field, value.get<std::string>()) : "must be a string";
            if (fault.empty())
                result.settings.*field.member = value.get<std::string>();
            else
                refuse(field, "The analytics settings " + path + ": \"" + field.key + "\" " + fault);
        }
        // A misspelt key would otherwise leave the collector off without a word.
        if (json.is_object())
            for (const auto& item : json.items()) {
                const std::string& key = item.key();
                // The match is exact, case included, so "gamekey" is reported as unknown.
                if (std::none_of(std::begin(kFields), std::end(kFields),
                                 [&](const Field& field) { return key == field.key; }))
                    AddError(result.error,
                             "The analytics settings " + path + ": \"" + Printable(key) +
                                 "\" is not a known key (GameKey, SecretKey, Url); it is ignored");
            }
    }
    for (const Field& field : kFields) {
        const char* value = std::getenv(field.variable);
        // A variable set to nothing counts as unset, so it cannot blank the file's value.
        if (!value || !*value) continue;
        if (const std::string fault = Check(field, value); !fault.empty())
            refuse(field, std::string("The environment variable ") + field.variable + " " + fault);
        else
            result.settings.*field.member = value;
    }
    result.settings.url = WithoutTrailingSlashes(result.settings.url);
    // If the file's address was refused but the variable's was good, urlRefused is still true; the
    // address is no longer empty, though, and stands as given.
    if (result.settings.url.empty() && !urlRefused) result.settings.url = kGaDefaultUrl;
    return result;
}

std::string GaSettings::Missing() const {
    // With only the game key and the address set this gives "SecretKey". After ReadGaSettings,
    // "Url" appears here only if an address was refused.
    std::string missing;
    for (const Field& field : kFields)
        if ((this->*field.member).empty()) missing += std::string(missing.empty() ? "" : ", ") + field.key;
    return missing;
}

std::string GaSettingsHelp() {
    return std::string("set them in ") + kGaSettingsFile +
           " in the data directory or in RIDEHOP_ANALYTICS_GAME_KEY and RIDEHOP_ANALYTICS_SECRET_KEY";
}

} // namespace Kernel::Analysis
