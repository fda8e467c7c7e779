// The collector back-end as the facade drives it: every event is in the queue before the facade reports
// it (so a line printed for it means it is kept), ids the collector would reject stay out with one
// warning each, failures and completions carry their attempt, the installation's user id and session
// count survive restarts, and the secret key is in no log line and no file.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kernel/analysis/analytics.h"
#include "kernel/analysis/ga_analytics_provider.h"
#include "kernel/analysis/ga_event_builder.h"
#include "kernel/analysis/ga_event_queue.h"
#include "kernel/analysis/ga_event_rules.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace {

using namespace Kernel::Analysis;

constexpr const char* kSecret = "the-secret-7f3a9c";

// Outlive the engine, which ends the collector's session as it tears down.
struct Holder {
    testing_support::TempDataDir dir;
    AnalyticsModel model;
    engine::CaptureLogSink log;
};

class GaAnalyticsProviderTest : public Holder, public testing_support::EngineFixture {
protected:
    // A launch of the game with the collector back-end; nobody listens at its address.
    Analytics& Launch() {
        Engine().BeginConstruction();
        object = engine::GameObject::Create("Analytics");
        auto* debugBackEnd = object->AddComponent<AnalyticsProviderBase>();
        auto* backEnd = object->AddComponent<GaAnalyticsProvider>();
        backEnd->settings = {"abc123", kSecret, "http://127.0.0.1:1"};
        backEnd->queuePath = QueuePath();
        backEnd->lastSendSeconds = 0.2;
        auto* analytics = object->AddComponent<Analytics>();
        analytics->Model = &model;
        analytics->DebugProviderBase = debugBackEnd;
        analytics->ProviderBase = backEnd;
        Engine().EndConstruction();
        return *analytics;
    }
    void Quit() {
        engine::DestroyImmediate(object);
        object = nullptr;
    }
    std::string QueuePath() const { return (dir.Path() / "AnalyticsQueue.db").string(); }
    std::vector<nlohmann::json> Queued() const {
        GaEventQueue queue;
        std::vector<nlohmann::json> events;
        if (!queue.Open(QueuePath(), false)) return events;
        for (const GaEventQueue::Row& row : queue.Oldest(1 << 20))
            events.push_back(nlohmann::json::parse(row.body));
        return events;
    }
    engine::GameObject* object = nullptr;
};

TEST_F(GaAnalyticsProviderTest, EveryEventIsQueuedBeforeTheFacadeReportsIt) {
    Analytics& analytics = Launch();
    int reported = 0;
    analytics.EventSentEvent.Subscribe([&](const AnalyticsEvent& event) {
        const std::vector<nlohmann::json> queued = Queued();
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued.back()["event_id"], event.eventId);
        ++reported;
    });
    analytics.SessionStarted();
    analytics.LevelStarted(3);
    analytics.LevelFailed(3);
    analytics.AddMoney(25, "coins", "level", "end");
    analytics.RewardedTriggered("Revive", 3);
    EXPECT_EQ(reported, 7);
}

// Another program holding the queue locked: the events wait in memory, then go in, in their order.
TEST_F(GaAnalyticsProviderTest, EventsTheQueueCannotTakeYetWaitAndKeepTheirOrder) {
    Analytics& analytics = Launch();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QueuePath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    analytics.DesignEvent("Wait:One");
    analytics.DesignEvent("Wait:Two");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    analytics.DesignEvent("After");
    std::vector<std::string> ids;
    for (const nlohmann::json& e : Queued())
        if (e.contains("event_id")) ids.push_back(e["event_id"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"GameLaunched", "Wait:One", "Wait:Two", "After"}));
}

TEST_F(GaAnalyticsProviderTest, FailuresAndCompletionsCarryTheirAttemptOfTheRun) {
    Analytics& analytics = Launch();
    for (int attempt = 0; attempt < 2; ++attempt) {
        analytics.LevelStarted(3);
        analytics.LevelFailed(3);
    }
    analytics.LevelStarted(3);
    analytics.LevelCompleted(3);
    std::vector<int> attempts;
    for (const nlohmann::json& e : Queued()) {
        if (e["category"] != "progression") continue;
        if (e["event_id"] == "Start:Level 3")
            EXPECT_FALSE(e.contains("attempt_num"));
        else
            attempts.push_back(e["attempt_num"]);
    }
    EXPECT_EQ(attempts, (std::vector<int>{1, 2, 3}));
}

TEST_F(GaAnalyticsProviderTest, IdsTheCollectorWouldRejectStayOutWithOneWarningEach) {
    Analytics& analytics = Launch();
    const size_t before = Queued().size();
    for (int i = 0; i < 2; ++i) {
        analytics.RewardedTriggered("Extra:Coins:For:You", 1); // six parts
        analytics.ProgressionEvent(ProgressionStatus::Start, "");
        analytics.ResourceEvent(ResourceFlowType::Source, 5, "coins1", "level", "end");
    }
    EXPECT_EQ(Queued().size(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(
        log.Contains("the design event \"Rewarded:Extra:Coins:For:You:Triggered\" breaks the collector's "
                     "rules for ids; it is not sent"));
}

TEST_F(GaAnalyticsProviderTest, TheUserIdIsMadeOnceAndEachRunIsANewSession) {
    Launch();
    Quit();
    Launch();
    Quit();
    std::vector<nlohmann::json> starts, ends;
    for (const nlohmann::json& e : Queued()) {
        if (e["category"] == "user") starts.push_back(e);
        if (e["category"] == "session_end") ends.push_back(e);
    }
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(starts[0]["user_id"], starts[1]["user_id"]);
    EXPECT_NE(starts[0]["session_id"], starts[1]["session_id"]);
    EXPECT_EQ(starts[0]["session_num"], 1);
    EXPECT_EQ(starts[1]["session_num"], 2);
    EXPECT_EQ(ends[1]["session_id"], starts[1]["session_id"]);
    EXPECT_EQ(ends[1]["session_num"], 2);
}

// A save the collector would refuse every event for (a session number below 1, a user id too long):
// the numbers go on from 1 and a new id is made.
TEST_F(GaAnalyticsProviderTest, ABadUserSaveStillGivesEventsTheCollectorTakes) {
    const std::vector<std::string> saves = {R"({"SessionNum":-5,"UserId":")" + std::string(65, 'u') + R"("})",
                                            R"({"SessionNum":2147483647,"UserId":"kept-id"})"};
    for (const std::string& save : saves) {
        dir.Write("GaUserModel.save", save);
        std::filesystem::remove(QueuePath());
        Launch();
        const nlohmann::json user = Queued().at(0);
        Quit();
        EXPECT_GE(user["session_num"].get<int64_t>(), 1) << save;
        EXPECT_LE(user["session_id"].get<std::string>().size(), 64u) << save;
        EXPECT_LE(user["user_id"].get<std::string>().size(), 64u) << save;
        EXPECT_EQ(GaEventRules::Validate(
                      nlohmann::json::parse(GaEventBuilder::WithClientTs(user.dump(), 1'750'000'000))),
                  "")
            << save;
    }
}

TEST_F(GaAnalyticsProviderTest, TheSecretIsInNoLogLineAndNoFile) {
    Analytics& analytics = Launch();
    analytics.SessionStarted();
    analytics.LevelStarted(0);
    analytics.LevelCompleted(0);
    Step(30);
    analytics.SessionEnded();
    Quit();
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(dir.Read(std::filesystem::relative(entry.path(), dir.Path()).string()).find(kSecret),
                  std::string::npos)
            << entry.path();
    }
    EXPECT_GE(files, 3); // the queue, its log, the saves
}

} // namespace
