// The collector's protocol as the sender speaks it to a real local collector: signature, gzip,
// batching, retries, rejected events, 401, the init answer and the queue's cap.
#include "engine/core/log.h"
#include "kernel/analysis/ga_event_builder.h"
#include "kernel/analysis/ga_event_queue.h"
#include "kernel/analysis/ga_sender.h"
#include "support/local_collector.h"
#include "tests/support/temp_data_dir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Kernel::Analysis::GaEventBuilder;
using Kernel::Analysis::GaEventQueue;
using Kernel::Analysis::GaSender;
using Kernel::Analysis::GaSenderOptions;
using Kernel::Analysis::GaSettings;
using testing_support::LocalCollector;

// The sender is given the queue's path, not the queue object, so the tests fill and inspect the
// same database file through a connection of their own.
class GaSenderTest : public ::testing::Test {
protected:
    GaSenderTest() : builder("user-1", Kernel::Analysis::GaDevice::This()) {
        queuePath = (dir.Path() / "AnalyticsQueue.db").string();
        EXPECT_TRUE(queue.Open(queuePath, true));
        builder.StartSession(GaEventBuilder::NewUuid(), 1);
        // Short waits let several rounds and retries fit into the fractions of a second the tests
        // sleep. A test that changes an option does so before it makes its sender, which receives
        // them on construction.
        options.intervalSeconds = 0.05;
        options.firstRetrySeconds = 0.05;
        options.maxRetrySeconds = 0.2;
    }

    GaSettings Settings(const std::string& secret = LocalCollector::kSecretKey) const {
        return {LocalCollector::kGameKey, secret, collector.Url()};
    }
    // Ids are numbered from 0 in the order pushed, so a test can tell from the names alone what
    // arrived, in which order, and what was dropped.
    void Push(int count, const std::string& prefix = "Test:") {
        for (int i = 0; i < count; ++i)
            queue.Push(std::time(nullptr), builder.Design(prefix + std::to_string(i), static_cast<float>(i)));
    }
    // The sender comes back already running, so events meant for its first round must be pushed
    // before this call.
    std::unique_ptr<GaSender> Sender(const GaSettings& settings) {
        auto sender = std::make_unique<GaSender>(settings, queuePath, builder.InitBody(), options);
        sender->Start();
        return sender;
    }
    // The condition is asked once more after the loop, so one that came true during the last sleep
    // still counts. It is therefore called again after it has first held, and must go on holding.
    static bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }
    // Taking the messages removes them from the sender, so a second call counts only what was
    // logged since the first.
    int Warnings(GaSender& sender, const std::string& text) {
        int n = 0;
        for (const auto& [level, message] : sender.TakeMessages())
            if (level == engine::LogLevel::Warning && message.find(text) != std::string::npos) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the queue goes before the directory that holds
    // its file. A test's own sender, being a local, goes before all of them.
    testing_support::TempDataDir dir;
    LocalCollector collector;
    GaEventBuilder builder;
    std::string queuePath;
    GaEventQueue queue;
    GaSenderOptions options;
};

TEST_F(GaSenderTest, SignedGzippedBatchesDeliverEveryEventOnceInOrder) {
    options.batchSize = 40;
    Push(100);
    auto sender = Sender(Settings());
    ASSERT_TRUE(WaitFor([&] { return collector.Events().size() == 100; }));
    // The collector may have the last batch before the sender has removed it from the queue.
    // Stopping first lets the counts below be read when the sender has finished.
    sender->Stop(1);
    const auto names = collector.Names();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(names[static_cast<size_t>(i)], "design Test:" + std::to_string(i));
    EXPECT_EQ(collector.Requests("init"), 1);
    EXPECT_EQ(collector.Requests("events"), 3); // 40 + 40 + 20
    EXPECT_EQ(collector.BadSignatures(), 0);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(sender->Delivered(), 100);
}

TEST_F(GaSenderTest, FailuresKeepTheEventsUntilTheCollectorTakesThem) {
    Push(10);
    collector.FailNext(3, 503); // the init once, then two batches
    auto sender = Sender(Settings());
    ASSERT_TRUE(WaitFor([&] { return collector.Events().size() == 10; }));
    // Time for a wrongly repeated batch to arrive, which would push the count above 10.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sender->Stop(1);
    EXPECT_EQ(collector.Events().size(), 10u);
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(GaSenderTest, NoCollectorKeepsEverythingQueued) {
    Push(5);
    GaSettings settings = Settings();
    settings.url = "http://127.0.0.1:1"; // nothing listens there
    auto sender = Sender(settings);
    // Longer than the longest retry wait of 0.2 s, so the sender has had time to fail more than
    // once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sender->Stop(0.5);
    EXPECT_EQ(queue.Count(), 5);
}

TEST_F(GaSenderTest, RejectedEventsAreDroppedAndLoggedOnceTheRestCollected) {
    Push(3, "Good:");
    // Pushed straight into the queue, which takes the id with its empty part unchecked, so the
    // collector is the one to refuse it. It lies between good events to show that its neighbours
    // still get through.
    queue.Push(std::time(nullptr), builder.Design("Bad::Empty part", std::nullopt));
    Push(2, "Fine:");
    auto sender = Sender(Settings());
    // Waits on the queue, not on the collector: the rejected event never shows among those
    // collected, but it must leave the queue like the other five.
    ASSERT_TRUE(WaitFor([&] { return queue.Count() == 0; }));
    sender->Stop(1);
    EXPECT_EQ(collector.Events().size(), 5u);
    EXPECT_EQ(collector.Rejections().size(), 1u);
    EXPECT_EQ(Warnings(*sender, "rejected design Bad::Empty part (not a valid design event id at /event_id)"),
              1);
}

TEST_F(GaSenderTest, AWrongSecretIsRefusedWithOneWarningAndTheEventsKept) {
    Push(4);
    auto sender = Sender(Settings("not-the-secret"));
    // Three refusals prove that the sender keeps trying, which gives the single warning below its
    // meaning.
    ASSERT_TRUE(WaitFor([&] { return collector.BadSignatures() >= 3; }));
    sender->Stop(0.5);
    EXPECT_EQ(Warnings(*sender, "(401)"), 1);
    EXPECT_EQ(queue.Count(), 4);
    EXPECT_TRUE(collector.Events().empty());
}

TEST_F(GaSenderTest, InitAskingForNoEventsStopsSending) {
    collector.SetEnabled(false);
    Push(4);
    auto sender = Sender(Settings());
    ASSERT_TRUE(WaitFor([&] { return collector.Requests("init") == 1; }));
    // Four intervals of 0.05 s in which a batch or a second init could still go out.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sender->Stop(0.5);
    EXPECT_FALSE(sender->Enabled());
    EXPECT_EQ(collector.Requests("events"), 0);
    EXPECT_EQ(collector.Requests("init"), 1);
    EXPECT_EQ(queue.Count(), 4);
}

TEST_F(GaSenderTest, TheCollectorsClockCorrectsClientTs) {
    const int64_t now = std::time(nullptr);
    // The collector's clock runs an hour ahead. The event is queued with the local time and must
    // arrive shifted by 3600 s, give or take 2 s for the time that passes meanwhile.
    collector.SetServerTs(now + 3600);
    queue.Push(now, builder.User());
    auto sender = Sender(Settings());
    ASSERT_TRUE(WaitFor([&] { return collector.Events().size() == 1; }));
    sender->Stop(0.5);
    EXPECT_NEAR(collector.Events()[0]["client_ts"].get<int64_t>(), now + 3600, 2);
}

TEST_F(GaSenderTest, TheCapDropsTheOldestWithACount) {
    options.queueCap = 100;
    options.batchSize = 500;
    Push(130);
    GaSettings settings = Settings();
    // With nobody listening no event can be delivered, so only the cap can shrink the queue: 130 -
    // 100 = 30 dropped, Test:0 to Test:29, which leaves Test:30 as the oldest.
    settings.url = "http://127.0.0.1:1";
    auto sender = Sender(settings);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sender->Stop(0.2);
    EXPECT_EQ(Warnings(*sender, "the oldest 30 were dropped"), 1);
    ASSERT_EQ(queue.Count(), 100);
    EXPECT_NE(queue.Oldest(1)[0].body.find("Test:30"), std::string::npos);
}

TEST_F(GaSenderTest, AQueueThatCannotBeOpenedYetIsOpenedAtALaterRound) {
    const std::string later = (dir.Path() / "Later.db").string();
    std::filesystem::create_directory(later); // no database can be opened there
    auto sender = std::make_unique<GaSender>(Settings(), later, builder.InitBody(), options);
    sender->Start();
    int warned = 0;
    // The count is added up across polls because each poll takes the messages away; the sum stays
    // above 0 when WaitFor asks again.
    ASSERT_TRUE(WaitFor([&] { return (warned += Warnings(*sender, "cannot be opened now")) > 0; }));
    // Clears the path, so that the Open below can create a real database there for the running
    // sender to find.
    std::filesystem::remove(later);
    GaEventQueue laterQueue;
    ASSERT_TRUE(laterQueue.Open(later, true));
    laterQueue.Push(std::time(nullptr), builder.Design("Late:Event", 1));
    ASSERT_TRUE(WaitFor([&] { return collector.Events().size() == 1; }));
    sender->Stop(0.5);
    // Adds whatever was logged after the wait ended: the many failed rounds together may give only
    // one warning.
    EXPECT_EQ(warned + Warnings(*sender, "cannot be opened now"), 1);
}

TEST_F(GaSenderTest, StopWaitsAboutTheGivenTimeWhenTheCollectorHangs) {
    collector.SetAnswerDelay(3); // a collector that hangs: the last send is cut off at the deadline
    Push(3);
    GaSettings settings = Settings();
    // Keeps the regular rounds out of this short test.
    options.intervalSeconds = 60;
    auto sender = Sender(settings);
    const auto start = std::chrono::steady_clock::now();
    sender->Stop(0.5);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The bound lies between the 0.5 s allowed and the 3 s the collector takes, so a Stop that
    // waited for the answer would fail. The unanswered events must still be queued.
    EXPECT_LT(waited, 1.5);
    EXPECT_EQ(queue.Count(), 3);
}

} // namespace
