/*
 * Works the level-end screens with presses that span two calls: one call to Play puts the pointer
 * down on a button, the next lifts it at the same point, so a press must be followed by another
 * call. Each call lifts first, then deals with a finished house ad, then with the screen that
 * belongs to the state. Waiting is counted in unscaled time from seenAt_, and a seeded generator
 * decides between video and decline.
 */
#include "app/bot_screens.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "kernel/advertising/house_ad_provider.h"
#include "views/game_end/lose_view.h"
#include "views/game_end/unlock_view.h"
#include "views/game_end/victory_view.h"

#include <type_traits>

namespace App {

BotScreens::BotScreens(engine::Engine& engine, engine::ScriptedInput& finger, std::uint32_t seed)
    : engine_(engine), finger_(finger), random_(seed) {}

// The screens live in the boot scene for the whole run: each is searched for once.
Views::GameEndView* BotScreens::ScreenOf(Models::GameState state) {
    const auto cached = [this](auto& ref) -> Views::GameEndView* {
        using View = std::remove_reference_t<decltype(*ref.Get())>;
        if (!ref) ref = engine::Ref<View>(engine_.FindObjectOfType<View>(true));
        return ref.Get();
    };
    switch (state) {
    case Models::GameState::LevelCompleted:
        return cached(victory_);
    case Models::GameState::ItemUnlocked:
        return cached(unlock_);
    case Models::GameState::LevelFailed:
        return cached(lose_);
    default:
        return nullptr;
    }
}

double BotScreens::VideoChance(Models::GameState state) const {
    switch (state) {
    case Models::GameState::LevelCompleted:
        return kExtraCoinsChance;
    case Models::GameState::ItemUnlocked:
        return kClaimChance;
    // From Play only a failed level gets here, since states without a screen return before the
    // draw.
    default:
        return kReviveChance;
    }
}

bool BotScreens::Play(Models::GameState state) {
    const bool released = down_;
    if (down_) {
        finger_.PointerUp(at_);
        down_ = false;
    }
    // After a lift the ad is not pressed in the same frame; while it stays up, presses and lifts
    // take turns.
    if (CloseFinishedAd(!released)) return true;
    Views::GameEndView* screen = ScreenOf(state);
    if (!screen) {
        screen_ = {};
        return false;
    }
    const double now = engine_.Time().unscaledTime;
    if (!screen->IsVisible()) {
        // Forgetting a hidden screen makes its next appearance a new showing, with a full look and
        // a fresh chance of the video.
        screen_ = {};
        return true;
    }
    if (screen->WaitingForVideo()) return true;
    if (screen_.Get() != screen) {
        screen_ = engine::Ref<Views::GameEndView>(screen);
        seenAt_ = now;
        videoTried_ = false;
    }
    if (now - seenAt_ < kLookSeconds) return true;
    // Once a video was tried there is no draw, only the decline button. After a win about 35 in
    // 100 first taps go for the video; if the screen is still up and not waiting 0.8 s later, the
    // next tap declines.
    const bool video = !videoTried_ && std::bernoulli_distribution(VideoChance(state))(random_);
    if (Tap(*screen, video ? "MainButton" : "DeclineButton")) {
        videoTried_ = videoTried_ || video;
        seenAt_ = now; // a video that brought nothing: another look before the next tap
    }
    return true;
}

bool BotScreens::Tap(const Views::GameEndView& screen, const std::string& button) {
    for (engine::ui::Button* candidate : screen.gameObject().GetComponentsInChildren<engine::ui::Button>()) {
        if (candidate->gameObject().Name() != button || !candidate->gameObject().ActiveInHierarchy())
            continue;
        Press(candidate->gameObject());
        return true;
    }
    return false;
}

void BotScreens::Press(const engine::GameObject& control) {
    at_ = control.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    finger_.PointerDown(at_);
    down_ = true;
}

// The house ads live in the boot scene, when the game runs with them: looked for once.
bool BotScreens::CloseFinishedAd(bool mayPress) {
    using Kernel::Advertising::HouseAdProvider;
    if (!houseAdsLookedFor_) {
        houseAds_ = engine::Ref<HouseAdProvider>(engine_.FindObjectOfType<HouseAdProvider>(true));
        // Set even when nothing was found, so a game without house ads is not searched every
        // frame.
        houseAdsLookedFor_ = true;
    }
    HouseAdProvider* ads = houseAds_.Get();
    if (!ads || ads->NowShowing() != HouseAdProvider::Showing::Rewarded || !ads->RewardEarned()) return false;
    if (mayPress && ads->rewardedCard.closeButton &&
        ads->rewardedCard.closeButton->gameObject().ActiveInHierarchy())
        Press(ads->rewardedCard.closeButton->gameObject());
    // True even without a press, which keeps Play from tapping the screen beneath the ad.
    return true;
}

} // namespace App
