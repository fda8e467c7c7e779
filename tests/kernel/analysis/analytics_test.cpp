// The analytics facade: the events of its table and their conditions, the counters and their save file,
// the state bridge, and the debug back-end's log lines.
#include "core/game_controller.h"
#include "core/save_me_ex.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kernel/analysis/analytics.h"
#include "kernel/analysis/analytics_clock.h"
#include "kernel/analysis/hyper_analytics.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Kernel::Analysis;

// Records the events the analytics facade announces and compares them as text, such as "design
// Session:0:Started 0", where the value is left off if the event has none. Launch builds a new
// facade over the fixture's model, and its waking may already send the launch event, so most tests
// clear sent before they act. A restart is played by copying a fresh AnalyticsModel over the old
// one and launching again, which leaves only what the save file kept. HyperAnalyticsTest puts the
// state bridge in front, so that changes of the game model arrive as calls on the facade.
std::vector<std::string> Lines(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : events)
        out.push_back(std::string(CategoryName(e.category)) + " " + e.eventId +
                      (e.value ? " " + FormatValue(*e.value) : ""));
    return out;
}

class AnalyticsTest : public testing_support::EngineFixture {
protected:
    // A fresh facade over the model, as at a launch.
    Analytics& Launch() {
        Engine().BeginConstruction(); // wakes once its fields are set, as the scene's build does
        engine::GameObject* object = engine::GameObject::Create("Analytics");
        auto* backEnd = object->AddComponent<AnalyticsProviderBase>();
        Analytics* analytics = object->AddComponent<Analytics>();
        analytics->Model = &model;
        analytics->DebugProviderBase = backEnd;
        analytics->Debug = true;
        // Subscribed before EndConstruction, since the launch event is sent while the facade
        // wakes.
        analytics->EventSentEvent.Subscribe([this](const AnalyticsEvent& e) { sent.push_back(e); });
        Engine().EndConstruction();
        return *analytics;
    }
    // Parsed from disk at every call, so it shows what has been saved by that moment and not what
    // the model holds in memory.
    nlohmann::json SaveFile() const { return nlohmann::json::parse(dir.Read("AnalyticsModel.save")); }

    // Declared before the model, so the directory for the save file exists before the model is
    // built and is removed after it is gone.
    testing_support::TempDataDir dir;
    AnalyticsModel model;
    std::vector<AnalyticsEvent> sent;
    engine::CaptureLogSink log;
};

TEST_F(AnalyticsTest, FirstLaunchIsReportedOnceAndSaved) {
    Launch();
    EXPECT_EQ(Lines(sent), std::vector<std::string>{"design GameLaunched"});
    // The key is spelled without the second "n" in the save file, and this check holds it to that
    // spelling.
    EXPECT_TRUE(SaveFile()["GameLauched"].get<bool>());
    // A time left at zero would fail here.
    EXPECT_GT(SaveFile()["GameLauchedTime"].get<int64_t>(), AnalyticsClock::kUnixEpochTicks);
    sent.clear();
    AnalyticsModel again;
    model = again; // a new run reads the counters from the file
    Launch();
    // The flag came back from the file, so the second launch is not taken for the first.
    EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticsTest, SessionsAreNumberedByEndedSessionsAndStopAfterAHundred) {
    Analytics& analytics = Launch();
    sent.clear();
    analytics.SessionStarted();
    RunFor(2.0);
    analytics.SessionEnded();
    ASSERT_EQ(sent.size(), 2u);
    // The number is the count of sessions ended so far, hence 0 for the first. The value is the
    // time offline, 0 as no session has ended yet.
    EXPECT_EQ(Lines(sent)[0], "design Session:0:Started 0");
    EXPECT_EQ(sent[1].eventId, "Session:0:Played");
    // The length is in seconds, unlike the offline time, which is in minutes.
    EXPECT_NEAR(*sent[1].value, 2.0, 0.05);
    EXPECT_EQ(model.NumSessions, 1);
    // Ending the session raises the count and writes it to the file at once.
    EXPECT_EQ(SaveFile()["NumSessions"], 1);

    // Every regain of focus starts the session again under the same number; losing it sends nothing.
    sent.clear();
    analytics.OnApplicationFocus(true);
    analytics.OnApplicationFocus(false);
    analytics.OnApplicationFocus(true);
    EXPECT_EQ(Lines(sent),
              (std::vector<std::string>{"design Session:1:Started 0", "design Session:1:Started 0"}));

    // Session 99 is the last one reported. Its end raises the count to 100, and the second pair of
    // calls sends nothing.
    model.NumSessions = 99;
    sent.clear();
    analytics.SessionStarted();
    analytics.SessionEnded();
    analytics.SessionStarted();
    analytics.SessionEnded();
    EXPECT_EQ(Lines(sent).size(), 2u);
    EXPECT_EQ(sent[0].eventId, "Session:99:Started");
    EXPECT_EQ(sent[1].eventId, "Session:99:Played");
    // Beyond the limit an end is ignored altogether: the count stays at 100 and the time last
    // online does not move.
    const int64_t lastOnline = model.LastOnlineTime;
    EXPECT_EQ(model.NumSessions, 100);
    analytics.SessionEnded();
    EXPECT_EQ(model.LastOnlineTime, lastOnline);
}

TEST_F(AnalyticsTest, OfflineMinutesCountFromTheLastSessionEnd) {
    Analytics& analytics = Launch();
    sent.clear();
    // Ninety seconds back, given in ticks; the event must say 1.5 minutes.
    model.LastOnlineTime = AnalyticsClock::LocalTicks() - 90 * AnalyticsClock::kTicksPerSecond;
    analytics.SessionStarted();
    EXPECT_NEAR(*sent.at(0).value, 1.5, 0.01);
}

TEST_F(AnalyticsTest, AQuitBeforeAnyFocusReportsASessionOfNoLength) {
    // Set before Launch, so the facade finds it on waking just as it would find one read from a
    // save.
    model.SessionStartTime =
        AnalyticsClock::LocalTicks() - 3600 * AnalyticsClock::kTicksPerSecond; // an old run's
    Analytics& analytics = Launch();
    sent.clear();
    analytics.SessionEnded();
    // The hour since the old start is not counted, because no session was started in this run.
    EXPECT_EQ(Lines(sent), std::vector<std::string>{"design Session:0:Played 0"});
}

TEST_F(AnalyticsTest, ALevelFailedTwiceThenCompletedAddsItsAttempts) {
    Analytics& analytics = Launch();
    sent.clear();
    // Attempts of 1 and 2 seconds fail and one of 3 seconds completes; the completion must report
    // 1 + 2 + 3 = 6.
    for (double attempt : {1.0, 2.0}) {
        analytics.LevelStarted(3);
        RunFor(attempt);
        analytics.LevelFailed(3);
    }
    analytics.LevelStarted(3);
    RunFor(3.0);
    analytics.LevelCompleted(3);
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : sent)
        names.push_back(e.eventId);
    // Each attempt sends its own Start, but Levels:3:Started goes out for the first one only, as
    // the level counts as started until it is completed.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Start:Level 3", "Levels:3:Started", "Fail:Level 3",
                                        "Levels:3:Failed", "Start:Level 3", "Fail:Level 3", "Levels:3:Failed",
                                        "Start:Level 3", "Complete:Level 3", "Levels:3:Completed"}));
    // The first Levels:3:Failed: a failure carries no time, it only adds its attempt to the total.
    EXPECT_FALSE(sent[3].value);
    EXPECT_NEAR(*sent.back().value, 6.0, 0.05);
    // Completion clears both counters, so the next level starts from nothing.
    EXPECT_FALSE(model.CurrentLevelStarted);
    EXPECT_EQ(model.CurrentLevelTotalPlaytime, 0);
}

TEST_F(AnalyticsTest, TheFailedAttemptsSurviveARestart) {
    Analytics& analytics = Launch();
    analytics.LevelStarted(2);
    RunFor(1.5);
    analytics.LevelFailed(2);
    // Read with the facade still running: the failure itself writes the file, without waiting for
    // a quit.
    EXPECT_NEAR(SaveFile()["CurrentLevelTotalPlaytime"].get<double>(), 1.5, 0.05);
    // Still set after a failure, so that the next start of the level is known as a retry.
    EXPECT_TRUE(SaveFile()["CurrentLevelStarted"].get<bool>());
}

TEST_F(AnalyticsTest, EventTable) {
    Analytics& analytics = Launch();
    // One call and the exact lines it must send; an empty list means the call sends nothing, as
    // for amounts of zero or below.
    struct Case {
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    // The rows share one facade and run in this order. The Skin row uses up both first-watched
    // events, which is why the Rope row after it expects none; swapping them would fail both.
    const std::vector<Case> cases = {
        {[&] { analytics.AddMoney(5, "coins", "level", "end"); }, {"resource Source:coins:level:end 5"}},
        {[&] { analytics.AddMoney(0, "coins", "level", "end"); }, {}},
        {[&] { analytics.SpendMoney(-3, "coins", "shop", "rope"); }, {}},
        {[&] { analytics.SpendMoney(500, "coins", "shop", "rope"); }, {"resource Sink:coins:shop:rope 500"}},
        {[&] { analytics.RewardedSuggested("Unlock", 4); }, {"design Rewarded:Unlock:Suggested 4"}},
        {[&] { analytics.RewardedTriggered("Revive", 7); }, {"design Rewarded:Revive:Triggered 7"}},
        {[&] { analytics.BonusLevelStarted("Gold", 2); }, {"design Bonus:Gold:Started 2"}},
        {[&] { analytics.InterstitialShowSucceeded(3); }, {"design Interstitials:ShowSucceeded 3"}},
        {[&] { analytics.TutorialStepFailed(2); }, {"design Tutorial:2:Failed"}},
        {[&] { analytics.RewardedVideoShown("Skin", 1); },
         {"design Rewarded:FirstWatched:Skin 1", "design Rewarded:FirstWatchedSession:Skin 1"}},
        {[&] { analytics.RewardedVideoShown("Rope", 2); }, {}},
        {[&] { analytics.LevelFailed(0); }, {"progression Fail:Level 0", "design Levels:0:Failed"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        sent.clear();
        cases[i].call();
        EXPECT_EQ(Lines(sent), cases[i].lines) << "case " << i;
    }
    // Kept out of the table because the completion's value is a measured time; only its presence
    // is checked.
    sent.clear();
    analytics.TutorialStepStarted(1);
    analytics.TutorialStepCompleted(1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].eventId, "Tutorial:1:Started");
    EXPECT_EQ(sent[1].eventId, "Tutorial:1:Completed");
    EXPECT_TRUE(sent[1].value);
}

TEST_F(AnalyticsTest, TheFirstRewardedEverIsSavedTheFirstOfARunIsNot) {
    Analytics& analytics = Launch();
    analytics.RewardedVideoShown("Skin", 1);
    EXPECT_TRUE(SaveFile()["FirstTakenRewardedEver"].get<bool>());
    sent.clear();
    // The new model drops the mark of the run but reads the mark for "ever" from the file, so only
    // the session event is sent again.
    AnalyticsModel again;
    model = again;
    Launch().RewardedVideoShown("Rope", 2);
    EXPECT_EQ(Lines(sent), std::vector<std::string>{"design Rewarded:FirstWatchedSession:Rope 2"});
}

TEST_F(AnalyticsTest, TheDebugBackEndWritesTheLogLines) {
    Analytics& analytics = Launch();
    analytics.ProgressionEvent(ProgressionStatus::Complete, "Level 0");
    // With a value the line gains a "Value" part; the launch event, which has none, is logged
    // without it.
    analytics.DesignEvent("Levels:0:Completed", 12.5f);
    analytics.ResourceEvent(ResourceFlowType::Sink, 40, "coins", "shop", "rope");
    EXPECT_TRUE(log.Contains("[Analytics Design]: GameLaunched"));
    EXPECT_TRUE(log.Contains("[Analytics Progression]: Complete, Progression: Level 0"));
    EXPECT_TRUE(log.Contains("[Analytics Design]: Levels:0:Completed, Value: 12.5"));
    EXPECT_TRUE(
        log.Contains("[Analytics Resource]: Type Sink, Currency: coins, Amount: 40, Type: shop, Id: rope"));
}

// With Debug set the real back-end is never called; the debug one logs every event.
TEST_F(AnalyticsTest, TheDebugSwitchKeepsTheRealBackEndOut) {
    // Counts every call in place of logging it. Both forms of DesignEvent are overridden,
    // otherwise one of them would fall through to the base class and go uncounted.
    struct Counting : AnalyticsProviderBase {
        void Initialize() override { ++calls; }
        void ProgressionEvent(ProgressionStatus, const std::string&) override { ++calls; }
        void DesignEvent(const std::string&) override { ++calls; }
        void DesignEvent(const std::string&, float) override { ++calls; }
        void ResourceEvent(ResourceFlowType, int, const std::string&, const std::string&,
                           const std::string&) override {
            ++calls;
        }
        int calls = 0;
    };
    // Built by hand, as Launch leaves ProviderBase unset and this test needs both back-ends.
    Engine().BeginConstruction();
    engine::GameObject* object = engine::GameObject::Create("Analytics");
    auto* debugBackEnd = object->AddComponent<AnalyticsProviderBase>();
    auto* real = object->AddComponent<Counting>();
    Analytics* analytics = object->AddComponent<Analytics>();
    analytics->Model = &model;
    analytics->ProviderBase = real;
    analytics->DebugProviderBase = debugBackEnd;
    analytics->Debug = true;
    Engine().EndConstruction();
    analytics->LevelStarted(1);
    analytics->AddMoney(3, "coins", "level", "end");
    // Initialize is counted too, so the back-end was not even started while the facade woke.
    EXPECT_EQ(real->calls, 0);
    EXPECT_TRUE(log.Contains("[Analytics Design]: GameLaunched"));
    EXPECT_TRUE(log.Contains("[Analytics Progression]: Start, Progression: Level 1"));
    EXPECT_TRUE(log.Contains("[Analytics Resource]: Type Source, Currency: coins, Amount: 3"));
}

// The model outlives the engine, as in the game: the bridge unsubscribes while the engine tears down.
struct GameModelHolder {
    Models::GameModel game;
};

// Bases are destroyed in reverse order, so naming GameModelHolder first is what keeps the game
// model alive through the engine's teardown.
class HyperAnalyticsTest : public GameModelHolder, public AnalyticsTest {
protected:
    HyperAnalyticsTest() {
        Engine().BeginConstruction();
        auto* controller =
            engine::GameObject::Create("GameController")->AddComponent<Controllers::GameController>();
        controller->gameModel = &game;
        Analytics& analytics = Launch();
        // The bridge gets its facade before the outer construction ends; Launch has opened and
        // closed a pair of its own inside this one.
        engine::GameObject::Create("HyperAnalytics")->AddComponent<HyperAnalytics>()->analytics = &analytics;
        Engine().EndConstruction();
        sent.clear();
    }
};

TEST_F(HyperAnalyticsTest, StateChangesBecomeLevelAndTutorialEvents) {
    game.BeginGame(0);
    game.BeginTutorialStep1();
    game.FinishTutorialStep1(); // back in Game: a start again
    game.FinishLevel(true, 1);  // Level is now 1, the completion is for level 0
    game.BeginGame(1);
    game.FinishLevel(false, 1);
    game.Shop();
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : sent)
        names.push_back(e.eventId);
    // Finishing the tutorial step shows only as the second Start:Level 0, without another
    // Levels:0:Started, since the level is already under way. Going to the shop adds nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"Start:Level 0", "Levels:0:Started", "Tutorial:1:Started",
                                               "Start:Level 0", "Complete:Level 0", "Levels:0:Completed",
                                               "Start:Level 1", "Levels:1:Started", "Fail:Level 1",
                                               "Levels:1:Failed"}));
}

} // namespace
