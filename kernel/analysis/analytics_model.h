// The analytics counters that must survive restarts, saved as their own file ("AnalyticsModel.save").
// Times are date-time ticks of the local clock; 0 means never.
#pragma once

#include "core/hyper_model.h"

#include <cstdint>

namespace Kernel::Analysis {

class AnalyticsModel : public Kernel::HyperModel {
public:
    AnalyticsModel() : HyperModel("AnalyticsModel") {}

    bool GameLauched = false;             // the first launch has been reported
    int64_t GameLauchedTime = 0;          // moment of the first launch
    int32_t NumSessions = 0;              // sessions that have ended (quits)
    int64_t LastOnlineTime = 0;           // moment the last session ended
    int64_t SessionStartTime = -1;        // moment the current session started
    bool CurrentLevelStarted = false;     // a level reported started and not yet completed
    int64_t CurrentLevelStartTime = 0;    // moment of that first start
    double CurrentLevelTotalPlaytime = 0; // seconds of the failed attempts at the current level
    bool FirstTakenRewardedEver = false;

    // Minutes from the end of the last session to now; 0 before any session ended.
    double OfflineTimeMinutes() const;
    // Seconds from the session's start to now; 0 while no session start is recorded.
    double SessionLength() const;
    // Wall-clock seconds since the first launch.
    double TotalGameplayTimeSinceFirstLaunch() const;

    void Reset() override;
    std::vector<Kernel::SavedMember> SavedMembers() override;
};

} // namespace Kernel::Analysis
