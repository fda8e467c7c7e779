// The UI kit's facade: one canvas object whose children are the level-completed and level-failed
// screens, three gesture hints, a message label, the kit's coin counter and level-progress panel, and a
// confetti effect. The scene wires the next and restart buttons to NextButtonHit and RestartButtonHit
// and reacts to their events.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "proto_ui/proto_ui_font_options.h"
#include "proto_ui/tutorial_type.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class ParticleSystem;
}

namespace TamselProtoUI::Core {

class CoinCounter;
class LevelProgress;
class ScreenFail;
class ScreenSuccess;
class ScreenTutorialSlide;
class ScreenTutorialSwerve;
class ScreenTutorialSwipe;
class SimpleMessage;

class ProtoUIManager : public engine::Behaviour {
public:
    static constexpr const char* kMissing = "You need to place 'ProtoUIManager' prefab into scene";

    std::string confettiMaterial; // the picture every confetti particle system draws
    engine::Event<> onNextLevelEvent;
    engine::Event<> onRestartLevelEvent;
    bool useCoins = true;
    bool useProgress = true;
    bool useConfetti = true;
    ProtoUIFontOptions defaultMessageOptions;

    // The scene's manager, found once and kept; null, with the error on the log, when it has none.
    static ProtoUIManager* Instance();
    CoinCounter* Coins() const { return coinCounter_; }
    LevelProgress* Progress() const { return levelProgress_; }

    void Awake() override;

    // Any other value than the three hints is an std::out_of_range naming "type".
    void ShowTutorial(TutorialType type);
    void HideTutorial();
    // Plays the confetti in front of the main camera, placed the way it is placed under the manager.
    void Confetti();
    void ShowLevelCompletedScreen(int level);
    void ShowLevelFailedScreen(const std::string& reason);
    void HideLevelResultScreen();
    void NextButtonHit();
    void RestartButtonHit();
    // Shown until hidden unless a duration is given; at the middle of the screen unless a vertical
    // position is given; in defaultMessageOptions unless options are given.
    void ShowMessage(const std::string& message);
    void ShowMessage(const std::string& message, float duration);
    void ShowMessage(const std::string& message, float duration, float verticalAlignment);
    void ShowMessage(const std::string& message, float duration, float verticalAlignment,
                     const ProtoUIFontOptions& options);
    void ShowMessage(const std::string& message, const ProtoUIFontOptions& options);
    void ShowMessage(const std::string& message, float verticalAlignment, const ProtoUIFontOptions& options);
    void HideMessage();
    // The editor's switches, applied at once.
    void SetUseCoins(bool value);
    void SetUseProgress(bool value);

private:
    static inline engine::Ref<ProtoUIManager> instance_;

    ScreenFail* failScreen_ = nullptr;
    ScreenSuccess* successScreen_ = nullptr;
    ScreenTutorialSlide* slideTutorial_ = nullptr;
    ScreenTutorialSwipe* swipeTutorial_ = nullptr;
    ScreenTutorialSwerve* swerveTutorial_ = nullptr;
    CoinCounter* coinCounter_ = nullptr;
    LevelProgress* levelProgress_ = nullptr;
    engine::Ref<engine::ParticleSystem> confetti_;
    glm::vec3 confettiPosition_{0.f}; // its local placement, kept for every play in front of the camera
    glm::quat confettiRotation_{1, 0, 0, 0};
    SimpleMessage* message_ = nullptr;
};

} // namespace TamselProtoUI::Core
