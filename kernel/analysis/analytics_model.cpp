/*
 * Works out durations by comparing saved moments with the clock's present reading, and lists the
 * fields to clear and to save. The moments are local time, so a change of time zone or of the
 * system clock between runs shows in the results. A new saved field needs a line in both Reset and
 * SavedMembers.
 */
#include "kernel/analysis/analytics_model.h"

#include "kernel/analysis/analytics_clock.h"

namespace Kernel::Analysis {

double AnalyticsModel::OfflineTimeMinutes() const {
    if (LastOnlineTime == 0) return 0;
    // A gap of 900 s gives 15 minutes.
    return AnalyticsClock::SecondsBetween(LastOnlineTime, AnalyticsClock::LocalTicks()) / 60.0;
}

// The reset value -1 is no moment either: a quit before the first focus played no session.
double AnalyticsModel::SessionLength() const {
    if (SessionStartTime <= 0) return 0;
    return AnalyticsClock::SecondsBetween(SessionStartTime, AnalyticsClock::LocalTicks());
}

double AnalyticsModel::TotalGameplayTimeSinceFirstLaunch() const {
    return AnalyticsClock::SecondsBetween(GameLauchedTime, AnalyticsClock::LocalTicks());
}

void AnalyticsModel::Reset() {
    GameLauched = false;
    GameLauchedTime = 0;
    NumSessions = 0;
    LastOnlineTime = 0;
    SessionStartTime = -1;
    CurrentLevelStarted = false;
    CurrentLevelStartTime = 0;
    CurrentLevelTotalPlaytime = 0;
    FirstTakenRewardedEver = false;
}

std::vector<Kernel::SavedMember> AnalyticsModel::SavedMembers() {
    // The entries point at this object's own fields, so the list must not outlive the object.
    return {{"GameLauched", &GameLauched},
            {"GameLauchedTime", &GameLauchedTime},
            {"NumSessions", &NumSessions},
            {"LastOnlineTime", &LastOnlineTime},
            {"SessionStartTime", &SessionStartTime},
            {"CurrentLevelStarted", &CurrentLevelStarted},
            {"CurrentLevelStartTime", &CurrentLevelStartTime},
            {"CurrentLevelTotalPlaytime", &CurrentLevelTotalPlaytime},
            {"FirstTakenRewardedEver", &FirstTakenRewardedEver}};
}

} // namespace Kernel::Analysis
