// Each time it is switched on, the images and texts on it and below it fade in over Duration after Delay,
// on real time so that a screen shown while the game is frozen still appears.
#pragma once

#include "engine/core/behaviour.h"

#include <unordered_map>

namespace engine::ui {
class Graphic;
}

namespace World {

class FadeInFx : public engine::Behaviour {
public:
    float Duration = 0.5f;
    float Delay = 0;

    void OnEnable() override;

private:
    // Each graphic's own alpha, taken the first time: a see-through backdrop fades in to what it was made
    // with, not to opaque.
    std::unordered_map<const engine::ui::Graphic*, float> fullAlpha_;
};

} // namespace World
