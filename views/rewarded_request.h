// The one rewarded video a screen waits for. It is asked for only when a video is available and one
// at a time, and its outcome reaches only the asker: a handler left waiting would take the next
// video, asked for anything by any screen, as its own.
#pragma once

#include "core/hyper_rewarded_base.h"
#include "core/rewarded_base.h"
#include "engine/core/object.h"

#include <functional>
#include <string>

namespace Views {

class RewardedRequest {
public:
    RewardedRequest() = default;
    RewardedRequest(const RewardedRequest&) = delete;
    RewardedRequest& operator=(const RewardedRequest&) = delete;
    ~RewardedRequest() { Cancel(); }

    bool Pending() const { return static_cast<bool>(outcome_); }
    // Shows a video for `reason`; `outcome` then hears whether it was watched to the end. Asks nothing
    // while a video is awaited or when none is available.
    void Ask(Kernel::Advertising::RewardedBase* rewarded,
             Kernel::Advertising::HyperRewardedBase* hyperRewarded, const std::string& reason,
             std::function<void(bool)> outcome);
    // Forgets the awaited video: its outcome reaches nobody.
    void Cancel();

private:
    void Done(bool shown);

    engine::Ref<Kernel::Advertising::RewardedBase> rewarded_;
    engine::EventToken token_ = 0;
    std::function<void(bool)> outcome_;
};

} // namespace Views
