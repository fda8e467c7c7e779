// Switches a colour of its renderer's own material between two colours on game time, starting at its
// first frame. As the studio built it, the on colour lasts OffDuration and the off colour OnDuration.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Material;
}

namespace World {

class MaterialBlink : public engine::Behaviour {
public:
    bool State = false; // whether the on colour is shown next
    float OnDuration = 0.5f;
    float OffDuration = 0.5f;
    std::string ColorProperty = "_Color";
    glm::vec4 OnColor{1.f};
    glm::vec4 OffColor{0.f, 0.f, 0.f, 1.f};
    engine::Material* mat = nullptr;
    double nextSwitch = 0; // game time of the next switch

    void Start() override;
    void Update() override;
};

} // namespace World
