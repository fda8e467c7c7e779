// The base of the screens that close a level: each shows in one game state and hides in every other,
// and its rewarded buttons follow one pattern: haptic Success (and, where the screen says, the click),
// a one-shot handler on the advertising facade's result, a video for the screen's reason.
#pragma once

#include "core/game_state.h"
#include "views/hyper_view.h"
#include "views/rewarded_request.h"

#include <string>

namespace Kernel::Advertising {
class HyperRewarded;
class Rewarded;
} // namespace Kernel::Advertising

namespace Views {

class GameEndView : public HyperView {
public:
    void Start() override;
    void OnDestroy() override;

    // The outcome of the video this screen asked for, handed to OnRewardedResult.
    void InstanceOnRewardedShownEvent(bool shown);
    // Whether a video this screen asked for is still playing.
    bool WaitingForVideo() const { return video_.Pending(); }

protected:
    // The one state the screen shows in.
    virtual Models::GameState ShownIn() const = 0;
    // true: the user earned the reward; false: the video was closed without it.
    virtual void OnRewardedResult(bool shown) = 0;

    // Haptic Success, the click sound when `click`, then a video for `reason`. With no video available
    // nothing further happens: no handler is left waiting, so no later video of another screen can be
    // taken for this one's. A press while this screen's video plays is ignored.
    void ShowRewardedVideo(const std::string& reason, bool click);
    // The plain buttons' feedback: haptic Success and, when `click`, the click sound.
    static void Feedback(bool click);

    Kernel::Advertising::Rewarded* rewarded = nullptr;
    Kernel::Advertising::HyperRewarded* hyperRewarded = nullptr;

private:
    void OnStateChanged();
    RewardedRequest video_;
};

} // namespace Views
