/*
 * Looks up the model once at the start through the scene's GameController, then compares the score
 * with the shown text every frame and writes only differences.
 */
#include "core/game_score.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace Controllers {

void GameScore::Start() {
    if (auto* controller = engine::FindObjectOfType<GameController>()) Model = controller->gameModel;
}

void GameScore::Update() {
    if (!Model) return;
    if (auto* text = gameObject().GetComponent<engine::ui::Text>()) {
        std::string score = std::to_string(Model->Score);
        if (text->text != score) text->text = std::move(score);
    }
}

} // namespace Controllers
