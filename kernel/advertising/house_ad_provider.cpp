/*
 * Runs one ad card at a time over a frozen game and reports how it ended. Begin saves the time
 * scale, mute and input lock and replaces them; End puts them back and restarts the wait before
 * the next show. Between the two, Update advances played_ by unscaled time and Refresh draws the
 * countdown from it. Outcomes are reported after End, except the reward, which is raised while the
 * card is still up and followed by a false when the player closes it.
 */
#include "kernel/advertising/house_ad_provider.h"

#include "core/game_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace Kernel::Advertising {

double HouseAdProvider::Now() {
    // Real time, because a card sets the time scale to 0 and the wait must not depend on the
    // game's speed.
    return engine::Engine::Current().Time().realtimeSinceStartup;
}

void HouseAdProvider::Init() {
    readyAt_ = Now() + readySeconds;
    for (HouseAdCard* card : {&rewardedCard, &interstitialCard})
        if (card->root) card->root->SetActive(false);
    if (confirmPanel) confirmPanel->SetActive(false);
    if (rewardedCard.closeButton)
        rewardedCard.closeButton->onClick.Subscribe(this, &HouseAdProvider::CloseRewarded_Clicked);
    if (interstitialCard.closeButton)
        interstitialCard.closeButton->onClick.Subscribe(this, &HouseAdProvider::CloseInterstitial_Clicked);
    if (confirmCloseButton)
        confirmCloseButton->onClick.Subscribe(this, &HouseAdProvider::ConfirmClose_Clicked);
    if (confirmResumeButton)
        confirmResumeButton->onClick.Subscribe(this, &HouseAdProvider::ConfirmResume_Clicked);
}

void HouseAdProvider::OnDestroy() {
    // A card torn down midway still gives back time, sound and input, but reports no outcome.
    if (showing_ != Showing::Nothing) End();
}

bool HouseAdProvider::IsRewardedAvailable() {
    return showing_ == Showing::Nothing && Now() >= readyAt_;
}

bool HouseAdProvider::IsInterstitialAvailable() {
    return IsRewardedAvailable();
}

void HouseAdProvider::ShowRewarded() {
    if (IsRewardedAvailable()) Begin(Showing::Rewarded);
}

void HouseAdProvider::ShowInterstitial() {
    if (IsInterstitialAvailable()) Begin(Showing::Interstitial);
}

void HouseAdProvider::Begin(Showing what) {
    showing_ = what;
    played_ = 0;
    earned_ = false;
    confirming_ = false;
    // Must run with no card up, or the paused values would be saved as the game's own; the
    // availability checks in both callers ensure it.
    savedTimeScale_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    engine::AudioSystem& audio = engine::Engine::Current().Service<engine::AudioSystem>();
    savedMute_ = audio.Muted();
    audio.SetMuted(true);
    savedInputLock_ = Controllers::GameController::INPUT_LOCK;
    Controllers::GameController::INPUT_LOCK = true;
    HouseAdCard& card = what == Showing::Rewarded ? rewardedCard : interstitialCard;
    if (card.root) card.root->SetActive(true);
    Refresh();
}

// Takes the card down and gives the game back its time, sound and input.
void HouseAdProvider::End() {
    for (HouseAdCard* card : {&rewardedCard, &interstitialCard})
        if (card->root) card->root->SetActive(false);
    if (confirmPanel) confirmPanel->SetActive(false);
    showing_ = Showing::Nothing;
    confirming_ = false;
    readyAt_ = Now() + readySeconds;
    engine::Time::SetTimeScale(savedTimeScale_);
    // End also runs from OnDestroy, when the engine or its audio service may already be gone, so
    // both are checked.
    if (engine::Engine::HasCurrent())
        if (auto* audio = engine::Engine::Current().FindService<engine::AudioSystem>())
            audio->SetMuted(savedMute_);
    Controllers::GameController::INPUT_LOCK = savedInputLock_;
}

void HouseAdProvider::Update() {
    if (showing_ == Showing::Nothing) return;
    // A scale set under the card (a level that loads once the reward is earned) is the one to give
    // back; the game stays paused until the card closes.
    if (engine::Time::TimeScale() != 0) {
        savedTimeScale_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
    }
    // The open question stops played_, so the reward cannot be earned behind the panel.
    if (confirming_) return;
    played_ += engine::Time::UnscaledDeltaTime();
    if (showing_ == Showing::Rewarded && !earned_ && played_ >= rewardedSeconds) {
        earned_ = true;
        Refresh();
        OnRewardedShown(true); // the reward first; the close that follows reports false
        return;
    }
    if (showing_ == Showing::Interstitial && played_ >= interstitialSeconds) {
        // Ended first, so listeners run with the game's time, sound and input restored.
        End();
        OnInterstitialShown();
        return;
    }
    Refresh();
}

void HouseAdProvider::Refresh() {
    const bool rewarded = showing_ == Showing::Rewarded;
    HouseAdCard& card = rewarded ? rewardedCard : interstitialCard;
    const float length = rewarded ? rewardedSeconds : interstitialSeconds;
    // With 5 seconds in all and 1.2 played, 3.8 remain: the bar stands at 0.76 and the text,
    // rounded up, at 4. A length of 0 gives an empty bar instead of a division by zero.
    const float left = std::max(0.f, length - static_cast<float>(played_));
    if (card.countdownFill) card.countdownFill->fillAmount = length > 0 ? left / length : 0.f;
    if (card.countdownText)
        card.countdownText->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    if (!rewarded && card.closeButton)
        card.closeButton->gameObject().SetActive(played_ >= interstitialCloseAfter);
    if (rewarded && rewardedTitle)
        rewardedTitle->text = earned_ ? "Reward earned!" : "Watch to the end\nfor your reward";
}

void HouseAdProvider::CloseRewarded_Clicked() {
    if (showing_ != Showing::Rewarded) return;
    if (earned_) {
        End();
        OnRewardedShown(false); // the closing report, after the reward's
        return;
    }
    confirming_ = true;
    if (confirmPanel) confirmPanel->SetActive(true);
}

void HouseAdProvider::ConfirmClose_Clicked() {
    // End clears the flag, so a second click cannot report false twice.
    if (!confirming_) return;
    End();
    OnRewardedShown(false);
}

void HouseAdProvider::ConfirmResume_Clicked() {
    confirming_ = false;
    if (confirmPanel) confirmPanel->SetActive(false);
}

void HouseAdProvider::CloseInterstitial_Clicked() {
    // The time is checked here too, as this public method can be called while the button is
    // hidden.
    if (showing_ != Showing::Interstitial || played_ < interstitialCloseAfter) return;
    End();
    OnInterstitialShown();
}

} // namespace Kernel::Advertising
