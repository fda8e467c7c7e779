#include "app/flow_event_printer.h"

#include "core/game_controller.h"
#include "core/hyper_loader.h"
#include "engine/core/engine.h"

namespace App {

void FlowEventPrinter::Awake() {
    if (auto* controller = engine::FindObjectOfType<Controllers::GameController>())
        model_ = controller->gameModel;
    loader_ = engine::FindObjectOfType<Kernel::HyperLoader>();
    if (model_)
        model_->StateChangedEvent.Subscribe(
            [this] { Print(std::string("state ") + Models::GameStateName(model_->State)); }, this);
    if (loader_)
        loader_->LevelLoadedEvent.Subscribe(
            [this](int level, int buildIndex) {
                Print("level-loaded " + std::to_string(level) + " " + std::to_string(buildIndex));
            },
            this);
}

void FlowEventPrinter::OnDestroy() {
    if (model_) model_->StateChangedEvent.UnsubscribeAll(this);
    if (loader_) loader_->LevelLoadedEvent.UnsubscribeAll(this);
}

void FlowEventPrinter::Print(const std::string& line) {
    std::fputs((line + "\n").c_str(), out);
    std::fflush(out);
}

} // namespace App
