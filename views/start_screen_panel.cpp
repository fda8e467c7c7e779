/*
 * Looks up the game controller at each press and begins the game; without a controller the press
 * does nothing.
 */
#include "views/start_screen_panel.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"

namespace Views {

void StartScreenPanel::OnPointerDown(const engine::ui::PointerEventData&) {
    if (auto* controller = engine::FindObjectOfType<Controllers::GameController>()) controller->BeginGame();
}

} // namespace Views
