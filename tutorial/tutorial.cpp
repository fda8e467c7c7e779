#include "tutorial/tutorial.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "gameplay/player.h"
#include "tutorial/tutorial_view.h"

namespace Tutorials {

using Controllers::GameController;

bool Tutorial::Touched() {
    return GameController::PointerDown(true);
}

void Tutorial::SetTimeScale(float scale) {
    engine::Engine::Current().Time().timeScale = scale;
}

void Tutorial::Start() {
    if (auto* view = engine::FindObjectOfType<TutorialView>(true)) View = view;
    steps_.clear();
    steps_.push_back({0, "Begin", [this](TutorialStep&) {
                          SetTimeScale(0);
                          if (View) View->ShowTouchHold();
                          if (!Touched()) return;
                          auto* controller = engine::FindObjectOfType<GameController>();
                          // While the level is still loading the loader would put the game back to the
                          // start menu right after; the touch that starts the game must come after that.
                          if (controller && controller->gameModel &&
                              controller->gameModel->State == Models::GameState::Loading)
                              return;
                          if (controller) controller->BeginGame();
                          nextStep();
                      }});
    steps_.push_back({1.5f, "TOUCH & HOLD", [this](TutorialStep& step) {
                          if (Touched()) {
                              GameController::INPUT_LOCK = true;
                              if (View) View->ShowHold();
                              SetTimeScale(1);
                          } else {
                              // The lift itself stays locked out: the rider would leave the seat into
                              // a frozen flight that can only end on the floor, as the lesson waits.
                              GameController::INPUT_LOCK = GameController::PointerUp();
                              SetTimeScale(0);
                          }
                          if (step.Timeleft() <= 0) nextStep();
                      }});
    steps_.push_back({1.3f, "RELEASE", [this](TutorialStep& step) {
                          GameController::INPUT_LOCK = false;
                          if (Touched()) {
                              if (View) View->ShowRelease();
                              SetTimeScale(0);
                          } else {
                              if (View) View->Hide();
                              GameController::INPUT_LOCK = true;
                              SetTimeScale(1);
                          }
                          if (step.Timeleft() <= 0) {
                              GameController::INPUT_LOCK = false;
                              nextStep();
                          }
                      }});
    steps_.push_back({3, "TOUCH & HOLD", [this](TutorialStep& step) {
                          if (Touched()) {
                              if (MyPlayer && SecondRider) MyPlayer->RideFound(SecondRider);
                              GameController::INPUT_LOCK = true;
                              if (View) View->ShowHold();
                              SetTimeScale(1);
                          } else {
                              if (View) View->ShowHold();
                              SetTimeScale(0);
                          }
                          if (step.Timeleft() <= 0) {
                              if (View) View->Hide();
                              GameController::INPUT_LOCK = false;
                              // Normal play goes on at normal speed, even when the finger left in this
                              // very frame (which would otherwise leave the game frozen for good).
                              SetTimeScale(1);
                              nextStep();
                          }
                      }});
    steps_.front().Begin();
}

void Tutorial::Update() {
    if (steps_.empty()) return;
    ticking_ = true;
    steps_.front().Tick(static_cast<float>(engine::Engine::Current().Time().deltaTime));
    ticking_ = false;
    if (advance_) {
        advance_ = false;
        nextStep();
    }
}

void Tutorial::nextStep() {
    // A step's handler asks for the next step while it runs: the step goes once its handler returned.
    if (ticking_) {
        advance_ = true;
        return;
    }
    if (steps_.empty()) return;
    steps_.pop_front();
    if (!steps_.empty()) steps_.front().Begin();
}

} // namespace Tutorials
