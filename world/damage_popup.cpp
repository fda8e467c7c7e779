/*
 * Scatters the landing point of the popup's jump in Start and turns an amount into coloured text
 * in Show; showing a new value changes only colour and text.
 */
#include "world/damage_popup.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

#include <string>

namespace World {

void DamagePopup::Start() {
    engine::Random::InitState(static_cast<uint32_t>(engine::Random::Range(0, 1000)));
    const float r1 = engine::Random::Range(-RandomPos, RandomPos);
    const float r2 = engine::Random::Range(-RandomPos, RandomPos);
    const float r3 = engine::Random::Range(-RandomPos, RandomPos);
    JumpTo(transform().Position() + glm::vec3(r1, ExtraY + r2, r3));
}

void DamagePopup::Show(const std::string& message) {
    SetColor(PositiveColor);
    SetText(message);
}

void DamagePopup::Show(float damage) {
    // The sign tests below use the untruncated amount, so 0.6 shows "+0" in PositiveColor and -0.5
    // shows "0" in NegativeColor.
    const long long whole = static_cast<long long>(damage); // toward zero
    if (damage > 0) {
        SetColor(PositiveColor);
        SetText("+" + std::to_string(whole));
    } else if (damage < 0) {
        SetColor(NegativeColor);
        SetText(std::to_string(whole));
    } else {
        SetColor(RegularColor);
        SetText("0");
    }
}

} // namespace World
