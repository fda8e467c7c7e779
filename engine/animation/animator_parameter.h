// The parameters an animator controller declares: triggers, floats, ints and bools, found by the
// hash of their name.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// The identifier of a state or parameter name (32-bit FNV-1a); the same name always gives the same value.
int AnimatorStringToHash(std::string_view name);

} // namespace engine
