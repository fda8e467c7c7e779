// Checked reads of parsed JSON values for our readers: the right kind, and whole numbers in range.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Kernel::JsonValue {

// A short quote of the value for messages, cut to a readable length. Arrays and objects are only
// named, never printed, so that the cost of a message does not depend on how deep the value nests.
inline std::string Quote(const nlohmann::json& value) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Stores a whole number that fits Int, else says what is wrong with the value.
template <class Int> std::optional<std::string> ReadInteger(const nlohmann::json& value, Int& out) {
    using Limits = std::numeric_limits<Int>;
    const auto outOfRange = [&] { return "holds " + Quote(value) + ", out of range"; };
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(Limits::max())) return outOfRange();
        out = static_cast<Int>(number);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if constexpr (std::is_unsigned_v<Int>) {
            if (number < 0 || static_cast<uint64_t>(number) > static_cast<uint64_t>(Limits::max()))
                return outOfRange();
        } else {
            if (number < static_cast<int64_t>(Limits::min()) || number > static_cast<int64_t>(Limits::max()))
                return outOfRange();
        }
        out = static_cast<Int>(number);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number)
            return "holds " + Quote(value) + " where a whole number belongs";
        // max + 1 is a power of two and exact as a double, unlike max itself for 64-bit types.
        if (number < static_cast<double>(Limits::min()) || number >= static_cast<double>(Limits::max()) + 1.0)
            return outOfRange();
        out = static_cast<Int>(number);
        return std::nullopt;
    }
    return "holds " + Quote(value) + " where a whole number belongs";
}

} // namespace Kernel::JsonValue
