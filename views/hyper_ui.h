// The root of the user interface.
#pragma once

#include "engine/core/behaviour.h"

namespace Views {

class HyperUI : public engine::Behaviour {
public:
    // Hides every screen on this object and its active descendants, in hierarchy order.
    void HideAllViews();
};

} // namespace Views
