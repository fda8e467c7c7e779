// The tap-to-start area of the start screen: a press anywhere on it begins the level.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"

namespace Views {

class StartScreenPanel : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
};

} // namespace Views
