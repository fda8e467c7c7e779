/*
 * Gathers the kit's parts from the manager's children and forwards requests to them. Awake() fills
 * the pointers that the other operations test, so a request made before it, or for a part that was
 * not found, is skipped. Result screens and gesture hints each form a group in which showing one
 * first hides the others. The shorter ShowMessage() overloads fill in defaults and end in the one
 * that takes every setting.
 */
#include "proto_ui/proto_ui_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/effects/particle_system.h"
#include "engine/render/camera.h"
#include "proto_ui/coin_counter.h"
#include "proto_ui/level_progress.h"
#include "proto_ui/screen_fail.h"
#include "proto_ui/screen_success.h"
#include "proto_ui/screen_tutorial_slide.h"
#include "proto_ui/screen_tutorial_swerve.h"
#include "proto_ui/screen_tutorial_swipe.h"
#include "proto_ui/simple_message.h"

#include <stdexcept>

namespace TamselProtoUI::Core {

namespace {
constexpr float kMiddle = 0.5f;
// SimpleMessage treats a duration that is not positive as endless.
constexpr float kUntilHidden = -1;
} // namespace

ProtoUIManager* ProtoUIManager::Instance() {
    // An empty reference leads to a new search. A failed search is not remembered, so each call
    // without a manager searches and logs again.
    if (ProtoUIManager* cached = instance_.Get()) return cached;
    ProtoUIManager* found = engine::FindObjectOfType<ProtoUIManager>(true);
    if (!found) {
        engine::Log::Error(kMissing);
        return nullptr;
    }
    instance_ = found;
    return found;
}

void ProtoUIManager::Awake() {
    engine::GameObject& self = gameObject();
    successScreen_ = self.GetComponentInChildren<ScreenSuccess>(true);
    failScreen_ = self.GetComponentInChildren<ScreenFail>(true);
    slideTutorial_ = self.GetComponentInChildren<ScreenTutorialSlide>(true);
    swipeTutorial_ = self.GetComponentInChildren<ScreenTutorialSwipe>(true);
    swerveTutorial_ = self.GetComponentInChildren<ScreenTutorialSwerve>(true);
    coinCounter_ = self.GetComponentInChildren<CoinCounter>(true);
    levelProgress_ = self.GetComponentInChildren<LevelProgress>(true);
    confetti_ = self.GetComponentInChildren<engine::ParticleSystem>(true);
    message_ = self.GetComponentInChildren<SimpleMessage>(true);

    // These calls need the pointers found above; run earlier, they would hide nothing.
    HideTutorial();
    HideLevelResultScreen();
    // Passing the switch its own value brings the object's active state in line with the setting.
    SetUseCoins(useCoins);
    SetUseProgress(useProgress);
    if (engine::ParticleSystem* confetti = confetti_.Get()) {
        // Read before the first burst, because Confetti() overwrites the transform. Read
        // afterwards, it would hold the last burst's placement instead of the one given in the
        // scene.
        confettiPosition_ = confetti->transform().LocalPosition();
        confettiRotation_ = confetti->transform().LocalRotation();
        for (engine::ParticleSystem* system :
             confetti->gameObject().GetComponentsInChildren<engine::ParticleSystem>())
            system->material = confettiMaterial;
    }
}

void ProtoUIManager::SetUseCoins(bool value) {
    useCoins = value;
    if (coinCounter_) coinCounter_->gameObject().SetActive(value);
}

void ProtoUIManager::SetUseProgress(bool value) {
    useProgress = value;
    if (levelProgress_) levelProgress_->gameObject().SetActive(value);
}

void ProtoUIManager::ShowTutorial(TutorialType type) {
    // Checked before anything is hidden, so a bad value leaves the hint on show untouched.
    if (type != TutorialType::Slide && type != TutorialType::Swerve && type != TutorialType::Swipe)
        throw std::out_of_range("type");
    HideTutorial();
    switch (type) {
    case TutorialType::Slide:
        if (slideTutorial_) slideTutorial_->Show();
        break;
    case TutorialType::Swerve:
        if (swerveTutorial_) swerveTutorial_->Show();
        break;
    case TutorialType::Swipe:
        if (swipeTutorial_) swipeTutorial_->Show();
        break;
    }
}

void ProtoUIManager::HideTutorial() {
    if (slideTutorial_) slideTutorial_->Hide();
    if (swipeTutorial_) swipeTutorial_->Hide();
    if (swerveTutorial_) swerveTutorial_->Hide();
}

// Moving the effect under the camera, as the kit would, would hand it to the level scene that owns the
// camera and lose it with the next level; placing it there each time gives the same burst.
void ProtoUIManager::Confetti() {
    engine::ParticleSystem* confetti = confetti_.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!confetti || !camera) return;
    const engine::Transform& eye = camera->transform();
    // Treats the saved placement as if the camera were the parent: the position is carried from
    // the camera's space into the world, and the saved rotation is applied within the camera's. A
    // saved position of zero would land on the camera itself.
    confetti->transform().SetPositionAndRotation(eye.TransformPoint(confettiPosition_),
                                                 eye.Rotation() * confettiRotation_);
    confetti->Play();
}

void ProtoUIManager::ShowLevelCompletedScreen(int level) {
    // Takes down a failed screen that is still up, so the two results do not overlap.
    HideLevelResultScreen();
    if (successScreen_) successScreen_->Show(level);
    // Depends only on its own switch, so it plays even when there is no success screen.
    if (useConfetti) Confetti();
}

void ProtoUIManager::ShowLevelFailedScreen(const std::string& reason) {
    HideLevelResultScreen();
    if (failScreen_) failScreen_->Show(reason);
}

void ProtoUIManager::HideLevelResultScreen() {
    if (failScreen_) failScreen_->Hide();
    if (successScreen_) successScreen_->Hide();
}

// The screens are hidden before the event is raised, so a result screen that a handler shows is
// not hidden again on return. RestartButtonHit() keeps the same order.
void ProtoUIManager::NextButtonHit() {
    HideLevelResultScreen();
    onNextLevelEvent.Raise();
}

void ProtoUIManager::RestartButtonHit() {
    HideLevelResultScreen();
    onRestartLevelEvent.Raise();
}

void ProtoUIManager::ShowMessage(const std::string& message) {
    ShowMessage(message, kUntilHidden, kMiddle, defaultMessageOptions);
}

void ProtoUIManager::ShowMessage(const std::string& message, float duration) {
    ShowMessage(message, duration, kMiddle, defaultMessageOptions);
}

void ProtoUIManager::ShowMessage(const std::string& message, float duration, float verticalAlignment) {
    ShowMessage(message, duration, verticalAlignment, defaultMessageOptions);
}

void ProtoUIManager::ShowMessage(const std::string& message, float duration, float verticalAlignment,
                                 const ProtoUIFontOptions& options) {
    if (message_) message_->Show(message, duration, verticalAlignment, options);
}

void ProtoUIManager::ShowMessage(const std::string& message, const ProtoUIFontOptions& options) {
    ShowMessage(message, kUntilHidden, kMiddle, options);
}

// The float is the vertical position here, not a duration. ShowMessage(text, 0.2f, options) stays
// until hidden at height 0.2, while ShowMessage(text, 0.2f) lasts 0.2 seconds at the middle.
void ProtoUIManager::ShowMessage(const std::string& message, float verticalAlignment,
                                 const ProtoUIFontOptions& options) {
    ShowMessage(message, kUntilHidden, verticalAlignment, options);
}

// The label goes off only after its shrinking tween has finished, not on this call.
void ProtoUIManager::HideMessage() {
    if (message_) message_->Hide();
}

} // namespace TamselProtoUI::Core
