/*
 * Checks event ids and whole event objects without changing them. The id checks split the text at
 * colons and test the parts for length and characters, with fixed words required at the start of
 * some ids. Validate tests the fields common to all categories first, then branches on the
 * category and reuses the id checks. It stops at the first failure, so it reports a single reason.
 * No state carries over between calls, so they need no order.
 */
#include "kernel/analysis/ga_event_rules.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace Kernel::Analysis::GaEventRules {

namespace {

constexpr size_t kMaxPart = 64;

bool PartChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_' || c == '.' || c == '(' || c == ')' || c == '!' || c == '?';
}

// With `lettersOnly` even digits and spaces fail, which is the stricter rule for a resource's
// currency.
bool ValidPart(std::string_view part, bool lettersOnly = false) {
    if (part.empty() || part.size() > kMaxPart) return false;
    for (const char c : part)
        if (lettersOnly ? !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) : !PartChar(c)) return false;
    return true;
}

// Empty parts are kept so that ValidPart can reject them: "a::b" gives "a", "" and "b", and an
// empty id gives one empty part. The parts are views into `id`, so its text must outlive them.
std::vector<std::string_view> Split(std::string_view id) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t colon = id.find(':', start);
        parts.push_back(
            id.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) return parts;
        start = colon + 1;
    }
}

// Parts before `from` are left to the caller, which has its own rule for them.
bool AllParts(const std::vector<std::string_view>& parts, size_t from) {
    for (size_t i = from; i < parts.size(); ++i)
        if (!ValidPart(parts[i])) return false;
    return true;
}

// The length is counted in bytes, so a character outside ASCII uses up more than one.
bool ShortString(const nlohmann::json& value, size_t max) {
    return value.is_string() && !value.get<std::string>().empty() && value.get<std::string>().size() <= max;
}

// A number written as 2.0 parses as floating point and fails here. Callers test this before
// get<int64_t>(), which would throw on a null or a string.
bool Integer(const nlohmann::json& value) {
    return value.is_number_integer();
}

} // namespace

bool ValidDesignId(std::string_view id) {
    const auto parts = Split(id);
    return parts.size() <= 5 && AllParts(parts, 0);
}

bool ValidProgressionId(std::string_view id) {
    const auto parts = Split(id);
    // The first word counts as a part, so "Start" alone fails and "Start:world:level:phase" is the
    // longest form.
    if (parts.size() < 2 || parts.size() > 4) return false;
    return (parts[0] == "Start" || parts[0] == "Fail" || parts[0] == "Complete") && AllParts(parts, 1);
}

bool ValidResourceId(std::string_view id) {
    const auto parts = Split(id);
    if (parts.size() != 4 || (parts[0] != "Source" && parts[0] != "Sink")) return false;
    // In "Sink:Gems:weapon:sword_1" the currency "Gems" may hold letters only, while the last two
    // parts take the wider character set.
    return ValidPart(parts[1], true) && AllParts(parts, 2);
}

bool ValidSessionId(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        // The dashes of the 8-4-4-4-12 layout stand at these indexes; every other place must hold
        // a lower-case hex digit.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Index 14 opens the third group and holds the version, index 19 opens the fourth and holds
    // the variant. The length check above makes both reads valid.
    const char variant = id[19];
    return id[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

std::string Validate(const nlohmann::json& event) {
    if (!event.is_object()) return "/: not an object";
    // A missing field reads as a shared null, so the checks below treat an absent field and an
    // explicit null alike, and no lookup throws.
    auto field = [&](const char* name) -> const nlohmann::json& {
        static const nlohmann::json missing;
        const auto it = event.find(name);
        return it == event.end() ? missing : *it;
    };
    if (!Integer(field("v")) || field("v").get<int64_t>() != 2) return "/v: must be 2";
    if (!ShortString(field("user_id"), 64)) return "/user_id: missing or too long";
    if (!Integer(field("client_ts")) || field("client_ts").get<int64_t>() < 1'000'000'000)
        return "/client_ts: missing or not a unix time";
    for (const char* name : {"sdk_version", "os_version", "manufacturer", "device", "platform"})
        if (!ShortString(field(name), 64)) return std::string("/") + name + ": missing or too long";
    if (field("sdk_version") != "rest api v2") return "/sdk_version: not a known version";
    // The build is optional, but when present it must be a string of 1 to 32 bytes.
    if (const auto& build = field("build"); !build.is_null() && !ShortString(build, 32))
        return "/build: too long";
    if (!field("session_id").is_string() || !ValidSessionId(field("session_id").get<std::string>()))
        return "/session_id: not a lower-case UUID";
    if (!Integer(field("session_num")) || field("session_num").get<int64_t>() < 1)
        return "/session_num: must be 1 or more";

    const nlohmann::json& category = field("category");
    if (!category.is_string()) return "/category: missing";
    const std::string kind = category.get<std::string>();
    // A user event has no fields of its own, so the shared checks are enough.
    if (kind == "user") return "";
    if (kind == "session_end")
        return Integer(field("length")) && field("length").get<int64_t>() >= 0
                   ? ""
                   : "/length: missing or negative";
    const nlohmann::json& id = field("event_id");
    if (!id.is_string()) return "/event_id: missing";
    const std::string text = id.get<std::string>();
    if (kind == "design") {
        if (!ValidDesignId(text)) return "/event_id: not a valid design event id";
        if (const auto& value = field("value"); !value.is_null() && !value.is_number())
            return "/value: not a number";
        return "";
    }
    if (kind == "progression") {
        if (!ValidProgressionId(text)) return "/event_id: not a valid progression event id";
        // The id has already passed, so anything that does not begin with "Start:" is a Fail or a
        // Complete, and those need an attempt number of at least 1.
        const bool ending = text.rfind("Start:", 0) != 0;
        if (ending && (!Integer(field("attempt_num")) || field("attempt_num").get<int64_t>() < 1))
            return "/attempt_num: missing for a completion or failure";
        return "";
    }
    if (kind == "resource") {
        if (!ValidResourceId(text)) return "/event_id: not a valid resource event id";
        // Unlike a design event's value, the amount is required; whole and fractional numbers both
        // pass.
        if (!field("amount").is_number()) return "/amount: missing";
        return "";
    }
    return "/category: not a known category";
}

} // namespace Kernel::Analysis::GaEventRules
