// The game's own on-screen ads, for a desktop that no advertising network serves: a full-screen card
// above everything that plays for a few seconds with a countdown bar. A rewarded video can be closed
// early (after a confirmation, without the reward); an interstitial can be closed once its close button
// shows. Game time and sound pause while a card shows, and the game's input is held. A video becomes
// ready a moment after start-up and after each show, as a network's would.
#pragma once

#include "kernel/advertising/ad_provider_base.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Kernel::Advertising {

// One card's parts, set when the scene is built.
struct HouseAdCard {
    engine::GameObject* root = nullptr;
    engine::ui::Image* countdownFill = nullptr;
    engine::ui::Text* countdownText = nullptr;
    engine::ui::Button* closeButton = nullptr;
};

class HouseAdProvider : public AdProviderBase {
public:
    float rewardedSeconds = 5;
    float interstitialSeconds = 3;
    float interstitialCloseAfter = 1.5f; // seconds before the interstitial's close button shows
    float readySeconds = 1.5f;           // after start-up and after each show, before the next is ready

    HouseAdCard rewardedCard, interstitialCard;
    engine::GameObject* confirmPanel = nullptr; // "close without the reward?"
    engine::ui::Button* confirmCloseButton = nullptr;
    engine::ui::Button* confirmResumeButton = nullptr;
    engine::ui::Text* rewardedTitle = nullptr;

    void Init() override;
    void ShowRewarded() override;
    void ShowInterstitial() override;
    bool IsRewardedAvailable() override;
    bool IsInterstitialAvailable() override;
    void Update() override;
    void OnDestroy() override;

    enum class Showing { Nothing, Rewarded, Interstitial };
    Showing NowShowing() const { return showing_; }
    bool Confirming() const { return confirming_; }
    bool RewardEarned() const { return earned_; }

    // The card's buttons, also for tests.
    void CloseRewarded_Clicked();
    void ConfirmClose_Clicked();
    void ConfirmResume_Clicked();
    void CloseInterstitial_Clicked();

private:
    static double Now();
    void Begin(Showing what);
    void End();
    void Refresh();

    Showing showing_ = Showing::Nothing;
    double readyAt_ = 0;
    double played_ = 0; // seconds of the card played so far (not while the confirmation asks)
    bool earned_ = false;
    bool confirming_ = false;
    float savedTimeScale_ = 1;
    bool savedMute_ = false;
    bool savedInputLock_ = false;
};

} // namespace Kernel::Advertising
