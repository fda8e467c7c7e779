/*
 * Carries one video request from Ask to its outcome. The stored outcome itself marks the request
 * as pending; the shown event leads to Done, which clears the request before calling the outcome.
 */
#include "views/rewarded_request.h"

namespace Views {

void RewardedRequest::Ask(Kernel::Advertising::RewardedBase* rewarded,
                          Kernel::Advertising::HyperRewardedBase* hyperRewarded, const std::string& reason,
                          std::function<void(bool)> outcome) {
    if (Pending() || !rewarded || !hyperRewarded || !rewarded->IsRewardedAvailable()) return;
    rewarded_ = engine::Ref<Kernel::Advertising::RewardedBase>(rewarded);
    outcome_ = std::move(outcome);
    // Subscribed before the video is asked for, so a result raised inside ShowRewarded is heard
    // too.
    token_ = rewarded->RewardedShownEvent.Subscribe([this](bool shown) { Done(shown); });
    hyperRewarded->ShowRewarded(reason);
}

void RewardedRequest::Cancel() {
    if (rewarded_ && Pending()) rewarded_->RewardedShownEvent.Unsubscribe(token_);
    outcome_ = nullptr;
}

void RewardedRequest::Done(bool shown) {
    std::function<void(bool)> outcome = outcome_; // the handler may ask for the next video
    Cancel();
    outcome(shown);
}

} // namespace Views
