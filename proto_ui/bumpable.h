// A scale pulse: Bump() grows the object linearly to bumpScale times its scale in the first half of
// bumpDuration and back in the second half. Between pulses it holds its start scale every frame, so
// nothing else may scale the object.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>

namespace TamselProtoUI::Core {

class Bumpable : public engine::Behaviour {
public:
    float bumpScale = 1.25f;
    float bumpDuration = 0.2f; // seconds of game time

    void Start() override;
    void Update() override;

    // Starts a pulse, from the start scale even while one runs.
    void Bump();

private:
    void TakeStartScale();

    glm::vec3 startScale_{1.f};
    glm::vec3 maxScale_{1.f};
    float countdown_ = 0;
    bool scaleTaken_ = false;
};

} // namespace TamselProtoUI::Core
