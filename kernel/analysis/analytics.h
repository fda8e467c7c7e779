// The one analytics facade: builds the event names and values, keeps the counters that survive
// restarts, and hands every event to its back-end.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "kernel/analysis/analytics_event.h"
#include "kernel/analysis/analytics_model.h"
#include "kernel/analysis/analytics_provider_base.h"

#include <string>

namespace Kernel::Analysis {

class Analytics : public engine::Behaviour {
public:
    bool Debug = false; // the debug back-end instead of the real one
    AnalyticsModel* Model = nullptr;
    AnalyticsProviderBase* ProviderBase = nullptr;
    AnalyticsProviderBase* DebugProviderBase = nullptr;

    // Every event as it is handed to the back-end (for the event printer and tests).
    engine::Event<const AnalyticsEvent&> EventSentEvent;

    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01);
    virtual void DesignEvent(const std::string& eventName);
    virtual void DesignEvent(const std::string& eventName, float eventValue);
    virtual void ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                               const std::string& type, const std::string& id);

    void GameLaunched();
    void SessionStarted();
    void SessionEnded();
    void LevelStarted(int level);
    void LevelFailed(int level);
    void LevelCompleted(int level);
    void AddMoney(int amount, const std::string& currency, const std::string& type, const std::string& id);
    void SpendMoney(int amount, const std::string& currency, const std::string& type, const std::string& id);
    void FirstTakenRewardedEver(const std::string& name, int level);
    void FirstTakenRewardedSession(const std::string& name, int level);
    void RewardedVideoShown(const std::string& name, int level);
    void RewardedSuggested(const std::string& name, int level);
    void RewardedTriggered(const std::string& name, int level);
    void BonusLevelStarted(const std::string& name, int level);
    void InterstitialShowSucceeded(int level);
    void TutorialStepStarted(int tutorialStep);
    void TutorialStepFailed(int tutorialStep);
    void TutorialStepCompleted(int tutorialStep);

private:
    static constexpr int kMaxReportedSessions = 100;
    void Save();
    double AttemptSeconds() const;

    int64_t currentLevelStartTime = 0;       // start of the current attempt
    bool rewardedWatchedThisSession = false; // the run's first rewarded video has been reported
    bool sessionStartedThisRun_ = false;
};

} // namespace Kernel::Analysis
