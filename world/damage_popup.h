// A popup for amounts: "+12" in the positive colour, "-3" in the negative one, "0" in the regular one,
// landing a little off its straight-up spot.
#pragma once

#include "world/popup.h"

namespace World {

class DamagePopup : public Popup {
public:
    glm::vec4 RegularColor{1.f};
    glm::vec4 PositiveColor{0.4f, 1.f, 0.4f, 1.f};
    glm::vec4 NegativeColor{1.f, 0.3f, 0.3f, 1.f};
    float RandomPos = 0.3f; // metres the landing may stray on each axis

    void Start() override;

    void Show(const std::string& message);
    // The amount truncated toward zero.
    void Show(float damage);
};

} // namespace World
