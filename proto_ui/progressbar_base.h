// A bar that shows a progress between 0 and 1.
#pragma once

#include "engine/core/behaviour.h"

namespace TamselProtoUI::Core {

class ProgressbarBase : public engine::Behaviour {
public:
    virtual void SetValue(float value) = 0;
};

} // namespace TamselProtoUI::Core
