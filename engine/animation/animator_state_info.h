// What an animator reports about a state it is playing.
#pragma once

#include "engine/animation/animator_parameter.h"

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    int nameHash = 0;
    std::string_view name; // empty when no state is playing; points into the controller
    float normalizedTime =
        0.f;            // clip lengths played since the state was entered (1.5: half-way through loop 2)
    float length = 0.f; // seconds of the state's clip
    float speed = 0.f;  // the state's effective speed this frame
    bool loop = false;

    bool IsName(std::string_view stateName) const {
        return !name.empty() && nameHash == AnimatorStringToHash(stateName);
    }
};

} // namespace engine
