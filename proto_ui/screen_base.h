// A kit screen: shown and hidden by switching its own object on and off.
#pragma once

#include "engine/core/behaviour.h"

namespace TamselProtoUI::Core {

class ScreenBase : public engine::Behaviour {
public:
    virtual void Show();
    virtual void Hide();
    bool IsShown() const;
};

} // namespace TamselProtoUI::Core
