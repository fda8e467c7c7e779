/*
 * Turns moments of the game into named events, passes each to the back-end and then raises
 * EventSentEvent with the same data. Awake loads the saved model first, because the launch,
 * session and level methods read from it what has already been reported. The method that changes a
 * saved counter also saves the model, so the next run goes on from there. Without a back-end the
 * event methods do nothing, but the session and level counters still move.
 */
#include "kernel/analysis/analytics.h"

#include "core/save_me_ex.h"
#include "engine/core/log.h"
#include "kernel/analysis/analytics_clock.h"

namespace Kernel::Analysis {

namespace {

int64_t Now() {
    return AnalyticsClock::LocalTicks();
}

} // namespace

void Analytics::Awake() {
    if (!Model) {
        engine::Log::Error("The analytics facade has no model; no event is reported");
        return;
    }
    SaveMeEx::LoadMe(*Model);
    if (Debug) ProviderBase = DebugProviderBase;
    if (!ProviderBase) {
        engine::Log::Error("The analytics facade has no back-end; no event is reported");
        return;
    }
    // The back-end has to be initialised before GameLaunched, which may send the first event at
    // once.
    ProviderBase->Initialize();
    GameLaunched();
}

void Analytics::OnApplicationFocus(bool focused) {
    if (focused) SessionStarted();
}

void Analytics::OnApplicationQuit() {
    SessionEnded();
}

void Analytics::Save() {
    SaveMeEx::SaveMe(*Model);
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    if (!ProviderBase) return;
    ProviderBase->ProgressionEvent(status, progression01);
    EventSentEvent.Raise(AnalyticsEvent::Progression(status, progression01));
}

void Analytics::DesignEvent(const std::string& eventName) {
    if (!ProviderBase) return;
    ProviderBase->DesignEvent(eventName);
    EventSentEvent.Raise(AnalyticsEvent::Design(eventName));
}

void Analytics::DesignEvent(const std::string& eventName, float eventValue) {
    if (!ProviderBase) return;
    ProviderBase->DesignEvent(eventName, eventValue);
    EventSentEvent.Raise(AnalyticsEvent::Design(eventName, eventValue));
}

void Analytics::ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                              const std::string& type, const std::string& id) {
    if (!ProviderBase) return;
    ProviderBase->ResourceEvent(flowType, amount, currency, type, id);
    EventSentEvent.Raise(AnalyticsEvent::Resource(flowType, amount, currency, type, id));
}

void Analytics::GameLaunched() {
    // The flag is saved, so the launch is reported once per save and not once per run. The moment
    // stored with it is the zero point for the times since first launch sent by levels and
    // tutorial steps.
    if (!Model || Model->GameLauched) return;
    DesignEvent("GameLaunched");
    Model->GameLauched = true;
    Model->GameLauchedTime = Now();
    Save();
}

void Analytics::SessionStarted() {
    // NumSessions counts ended sessions, so the reported numbers run from 0 to 99. From 100 on,
    // neither the events nor the session's saved times are updated.
    if (!Model || Model->NumSessions >= kMaxReportedSessions) return;
    // The event's value is the time away in minutes: a last session that ended at 10:00 and a
    // focus at 10:30 give 30. The very first session gives 0.
    const double offlineMinutes = Model->OfflineTimeMinutes();
    Model->SessionStartTime = Now();
    sessionStartedThisRun_ = true;
    Save();
    DesignEvent("Session:" + std::to_string(Model->NumSessions) + ":Started",
                static_cast<float>(offlineMinutes));
}

void Analytics::SessionEnded() {
    if (!Model || Model->NumSessions >= kMaxReportedSessions) return;
    // A run that quits before its first focus played no session; the start saved by an earlier run is
    // not this session's.
    const double length = sessionStartedThisRun_ ? Model->SessionLength() : 0.0;
    // Sent before the counter goes up, so that Played carries the same number as the Started event
    // of this session. The value is in seconds.
    DesignEvent("Session:" + std::to_string(Model->NumSessions) + ":Played", static_cast<float>(length));
    Model->NumSessions += 1;
    Model->LastOnlineTime = Now();
    Save();
}

void Analytics::LevelStarted(int level) {
    if (!Model) return;
    const std::string name = std::to_string(level);
    ProgressionEvent(ProgressionStatus::Start, "Level " + name);
    // Set on every start, retries included, because AttemptSeconds measures from the latest start
    // and not from the level's first one.
    currentLevelStartTime = Now();
    // A retry, even one in a later run, stops here: the first start is already reported, and going
    // on would wipe the playtime collected from the failed attempts.
    if (Model->CurrentLevelStarted) return;
    const double sinceFirstLaunch = Model->TotalGameplayTimeSinceFirstLaunch();
    Model->CurrentLevelStarted = true;
    Model->CurrentLevelStartTime = currentLevelStartTime;
    Model->CurrentLevelTotalPlaytime = 0;
    Save();
    DesignEvent("Levels:" + name + ":Started", static_cast<float>(sinceFirstLaunch));
}

// An ending without a start in this run (no attempt was timed) adds nothing.
double Analytics::AttemptSeconds() const {
    return currentLevelStartTime == 0 ? 0.0 : AnalyticsClock::SecondsBetween(currentLevelStartTime, Now());
}

void Analytics::LevelFailed(int level) {
    if (!Model) return;
    // Failed attempts add up in the saved model until the level is completed. Failing after 30 s
    // and again after 20 s, then completing in 25 s, makes LevelCompleted report 75.
    Model->CurrentLevelTotalPlaytime += AttemptSeconds();
    Save();
    const std::string name = std::to_string(level);
    ProgressionEvent(ProgressionStatus::Fail, "Level " + name);
    DesignEvent("Levels:" + name + ":Failed");
}

void Analytics::LevelCompleted(int level) {
    if (!Model) return;
    const std::string name = std::to_string(level);
    ProgressionEvent(ProgressionStatus::Complete, "Level " + name);
    const double playtime = Model->CurrentLevelTotalPlaytime + AttemptSeconds();
    DesignEvent("Levels:" + name + ":Completed", static_cast<float>(playtime));
    // Clearing the flag lets the next LevelStarted report a first start again. The playtime goes
    // back to zero only after its total has been sent.
    Model->CurrentLevelStarted = false;
    Model->CurrentLevelTotalPlaytime = 0;
    Save();
}

void Analytics::AddMoney(int amount, const std::string& currency, const std::string& type,
                         const std::string& id) {
    // Zero and negative amounts are dropped. The direction is told by the flow type alone, so
    // SpendMoney also expects a positive amount.
    if (amount > 0) ResourceEvent(ResourceFlowType::Source, amount, currency, type, id);
}

void Analytics::SpendMoney(int amount, const std::string& currency, const std::string& type,
                           const std::string& id) {
    if (amount > 0) ResourceEvent(ResourceFlowType::Sink, amount, currency, type, id);
}

void Analytics::FirstTakenRewardedEver(const std::string& name, int level) {
    // This flag is saved with the model, so the event is sent once per save, with the level as its
    // value.
    if (!Model || Model->FirstTakenRewardedEver) return;
    DesignEvent("Rewarded:FirstWatched:" + name, static_cast<float>(level));
    Model->FirstTakenRewardedEver = true;
    Save();
}

void Analytics::FirstTakenRewardedSession(const std::string& name, int level) {
    // Held in memory only, so each run can report its own first video.
    if (rewardedWatchedThisSession) return;
    DesignEvent("Rewarded:FirstWatchedSession:" + name, static_cast<float>(level));
    rewardedWatchedThisSession = true;
}

void Analytics::RewardedVideoShown(const std::string& name, int level) {
    // Both methods guard themselves, so this may be called for every video. The player's very
    // first one sends both events; the first one of a later run sends only the session event.
    FirstTakenRewardedEver(name, level);
    FirstTakenRewardedSession(name, level);
}

void Analytics::RewardedSuggested(const std::string& name, int level) {
    DesignEvent("Rewarded:" + name + ":Suggested", static_cast<float>(level));
}

void Analytics::RewardedTriggered(const std::string& name, int level) {
    DesignEvent("Rewarded:" + name + ":Triggered", static_cast<float>(level));
}

void Analytics::BonusLevelStarted(const std::string& name, int level) {
    DesignEvent("Bonus:" + name + ":Started", static_cast<float>(level));
}

void Analytics::InterstitialShowSucceeded(int level) {
    DesignEvent("Interstitials:ShowSucceeded", static_cast<float>(level));
}

void Analytics::TutorialStepStarted(int tutorialStep) {
    // The value is the seconds since the first launch, which only the model knows. A failed step
    // carries no value and so needs no model.
    if (!Model) return;
    DesignEvent("Tutorial:" + std::to_string(tutorialStep) + ":Started",
                static_cast<float>(Model->TotalGameplayTimeSinceFirstLaunch()));
}

void Analytics::TutorialStepFailed(int tutorialStep) {
    DesignEvent("Tutorial:" + std::to_string(tutorialStep) + ":Failed");
}

void Analytics::TutorialStepCompleted(int tutorialStep) {
    if (!Model) return;
    DesignEvent("Tutorial:" + std::to_string(tutorialStep) + ":Completed",
                static_cast<float>(Model->TotalGameplayTimeSinceFirstLaunch()));
}

} // namespace Kernel::Analysis
