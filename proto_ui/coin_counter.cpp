/*
 * Holds the counter's number, writes it into the text if there is one, and starts the inherited
 * pulse on request.
 */
#include "proto_ui/coin_counter.h"

#include "engine/ui/text.h"

#include <charconv>
#include <cmath>

namespace TamselProtoUI::Core {

std::string CoinCounter::Format(float value) {
    char text[64];
    const bool plain = std::fabs(value) < 1e15f;
    // Fixed notation keeps exponents out; from 1e15 up the general form is allowed, which keeps
    // large values short.
    const auto written = plain ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                               : std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

void CoinCounter::SetValue(float value, bool bump) {
    value_ = value;
    if (currencyText) currencyText->text = Format(value);
    if (bump) Bump();
}

} // namespace TamselProtoUI::Core
