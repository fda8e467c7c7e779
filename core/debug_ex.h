// Logging shortcuts: any printable values, one line each, or a value behind a label.
#pragma once

#include "engine/core/log.h"

#include <glm/gtx/string_cast.hpp>
#include <sstream>
#include <string>
#include <string_view>

namespace Utils::DebugEx {

// The text of a value as the log shows it: streamed, or GLM's own text for vectors and matrices.
template <class T> std::string ToText(const T& value) {
    if constexpr (requires(std::ostringstream & out) { out << value; }) {
        std::ostringstream out;
        out << std::boolalpha << value;
        return out.str();
    } else {
        return glm::to_string(value);
    }
}

// Logs each value as its own line, in order.
template <class... T> void Trace(const T&... values) {
    (engine::Log::Info(ToText(values)), ...);
}

// Logs "message: value", or the value alone when the message is empty.
template <class T> void Print(const T& value, std::string_view message = {}) {
    engine::Log::Info(message.empty() ? ToText(value) : std::string(message) + ": " + ToText(value));
}

} // namespace Utils::DebugEx
