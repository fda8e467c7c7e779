// The bot's hand on the screens that close a level. It looks at a screen for a moment, then taps one
// of its real buttons as a person would: after a win it goes on, and now and then takes the extra
// coins' video; it claims an unlocked item or declines it; after a loss it retries, now and then
// skipping the level for a video. A video button that brings no video (none available) is not
// pressed again on that showing, so the bot never waits on a screen that will not change. A house ad
// that has paid its reward is closed with its own button, as a person closes it.
#pragma once

#include "core/game_state.h"
#include "engine/core/object.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <random>
#include <string>

namespace engine {
class Engine;
class GameObject;
class ScriptedInput;
} // namespace engine
namespace Kernel::Advertising {
class HouseAdProvider;
}
namespace Views {
class GameEndView;
class LoseView;
class UnlockView;
class VictoryView;
} // namespace Views

namespace App {

class BotScreens {
public:
    static constexpr double kLookSeconds = 0.8; // real seconds a screen is looked at before a tap
    // Chances of taking the video on each screen.
    static constexpr double kExtraCoinsChance = 0.35;
    static constexpr double kClaimChance = 0.6;
    static constexpr double kReviveChance = 0.25;

    BotScreens(engine::Engine& engine, engine::ScriptedInput& finger, std::uint32_t seed = 1);
    void Reseed(std::uint32_t seed) { random_.seed(seed); }

    // Plays the screen of `state` for this frame, or closes a finished house ad over any state; false
    // when there is neither (the finger is then lifted if this hand held it).
    bool Play(Models::GameState state);

private:
    Views::GameEndView* ScreenOf(Models::GameState state);
    double VideoChance(Models::GameState state) const;
    // Presses the middle of the screen's button of that name, to be released next frame.
    bool Tap(const Views::GameEndView& screen, const std::string& button);
    void Press(const engine::GameObject& control);
    // Whether a house ad that has paid its reward is up; presses its close button when `mayPress`.
    bool CloseFinishedAd(bool mayPress);

    engine::Engine& engine_;
    engine::ScriptedInput& finger_;
    std::mt19937 random_;
    engine::Ref<Views::VictoryView> victory_;
    engine::Ref<Views::UnlockView> unlock_;
    engine::Ref<Views::LoseView> lose_;
    engine::Ref<Kernel::Advertising::HouseAdProvider> houseAds_;
    bool houseAdsLookedFor_ = false;
    engine::Ref<Views::GameEndView> screen_; // the one in sight, as last seen
    double seenAt_ = 0;
    bool videoTried_ = false; // on this showing
    bool down_ = false;
    glm::vec2 at_{0.f};
};

} // namespace App
