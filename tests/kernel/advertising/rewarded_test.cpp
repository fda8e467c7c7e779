// The advertising facade's pacing and back-ends, the rewarded-video component's reports, and the
// house ads' order of outcomes.
#include "core/game_controller.h"
#include "engine/core/game_object.h"
#include "kernel/advertising/house_ad_provider.h"
#include "kernel/advertising/hyper_rewarded.h"
#include "kernel/advertising/no_ads_provider.h"
#include "kernel/advertising/rewarded.h"
#include "kernel/analysis/analytics.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace {

using namespace Kernel::Advertising;
using Kernel::Analysis::AnalyticsEvent;

// Runs the rewarded and interstitial flow inside the engine fixture and records what it reports as
// strings, so that a test can compare whole sequences. Requests go in through HyperRewarded, the
// back-end chosen in Build plays them while RunFor moves time on, and the results come back
// through the two events of Rewarded. Both events append to the one outcomes list, while analytics
// ids go to events. Build has to run before rewarded or hyper is used; HouseAdTest calls it in its
// constructor.
struct Holder {
    testing_support::TempDataDir dir;
    Models::GameModel game;
    Kernel::Analysis::AnalyticsModel analyticsModel;
    std::vector<std::string> events;
    std::vector<std::string> outcomes;
};

// Holder is named first so that the models and lists are built before the engine and destroyed
// after it; the components hold pointers to the models, and the callbacks write to the lists.
class RewardedTest : public Holder, public testing_support::EngineFixture {
protected:
    // The boot scene's advertising with the given back-end (null: the debug one).
    void Build(AdProviderBase* (*make)(engine::GameObject&), bool debug = false) {
        // Components added from here on wake at EndConstruction, so the pointers assigned after
        // each AddComponent are in place by then.
        Engine().BeginConstruction();
        auto* controller =
            engine::GameObject::Create("GameController")->AddComponent<Controllers::GameController>();
        controller->gameModel = &game;
        engine::GameObject* a = engine::GameObject::Create("Analytics");
        auto* analytics = a->AddComponent<Kernel::Analysis::Analytics>();
        analytics->DebugProviderBase = a->AddComponent<Kernel::Analysis::AnalyticsProviderBase>();
        analytics->Debug = true;
        analytics->Model = &analyticsModel;
        analytics->EventSentEvent.Subscribe([this](const AnalyticsEvent& e) { events.push_back(e.eventId); });
        engine::GameObject* r = engine::GameObject::Create("Rewarded");
        rewarded = r->AddComponent<Rewarded>();
        rewarded->DebugProvider = r->AddComponent<AdProviderBase>();
        // With no maker both pointers name the same back-end, so the debug flag makes no
        // difference to those tests.
        rewarded->Provider = make ? make(*r) : rewarded->DebugProvider;
        rewarded->Debug = debug;
        hyper = r->AddComponent<HyperRewarded>();
        Engine().EndConstruction();
        // The analytics subscription was made before waking and has heard the launch event; tests
        // compare only what follows.
        events.clear();
        // The two kinds of video share one list but use different words, which keeps the order
        // between them visible.
        rewarded->RewardedShownEvent.Subscribe(
            [this](bool shown) { outcomes.push_back(shown ? "true" : "false"); });
        rewarded->InterstitialOutcomeEvent.Subscribe(
            [this](bool shown) { outcomes.push_back(shown ? "shown" : "skipped"); });
    }
    Rewarded* rewarded = nullptr;
    HyperRewarded* hyper = nullptr;
};

TEST_F(RewardedTest, InterstitialsArePacedFromTheRequest) {
    Build(nullptr);
    RunFor(30);
    hyper->ShowInterstitial();
    // The refusal at 30 s did not restart the wait: this request comes only 16 s after it and is
    // still shown.
    RunFor(16); // 46 s after start-up
    hyper->ShowInterstitial();
    RunFor(44);
    hyper->ShowInterstitial(); // 44 s after the last request
    // Now 92 s after start-up, 46 s after the interstitial shown at 46 s. The refused request at
    // 90 s did not count either.
    RunFor(2);
    hyper->ShowInterstitial();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"skipped", "shown", "skipped", "shown"}));
    // The analytics event goes out also when the pacing refuses.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Interstitials:ShowSucceeded"), 4);
}

TEST_F(RewardedTest, TheDebugBackEndRewardsAtOnceAndTwoListenersHearTheSameOutcome) {
    Build(nullptr);
    std::vector<bool> screen;
    // A second listener beside the one from Build; each must hear the outcome exactly once.
    rewarded->RewardedShownEvent.Subscribe([&](bool shown) { screen.push_back(shown); });
    game.Level = 4;
    hyper->ShowRewarded("ExtraCoins");
    EXPECT_EQ(outcomes, std::vector<std::string>{"true"});
    EXPECT_EQ(screen, std::vector<bool>{true});
    EXPECT_EQ(events, std::vector<std::string>{"Rewarded:ExtraCoins:Triggered"});
}

TEST_F(RewardedTest, WithNoVideoNothingHappens) {
    Build([](engine::GameObject& o) -> AdProviderBase* {
        // Only availability is overridden. Everything else is the debug back-end, which rewards at
        // once, so a request that got past the check would show up as "true".
        struct None : AdProviderBase {
            bool IsRewardedAvailable() override { return false; }
        };
        return o.AddComponent<None>();
    });
    hyper->ShowRewarded("Revive");
    // No "false" is reported either: a listener hears nothing at all when there is no video.
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(events.empty());
}

// Debug puts the debug back-end in place of a real one that has nothing to show: every video is
// there and watched at once, every interstitial ends at once (shown once the period has passed).
TEST_F(RewardedTest, TheDebugSwitchShowsEverythingAtOnce) {
    Build([](engine::GameObject& o) -> AdProviderBase* { return o.AddComponent<NoAdsProvider>(); }, true);
    hyper->ShowRewarded("Skin");
    hyper->ShowRewarded("Rope");
    // The period counts from start-up under Debug too, so this one is skipped and the one 46 s
    // later is shown.
    hyper->ShowInterstitial();
    RunFor(46);
    hyper->ShowInterstitial();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"true", "true", "skipped", "shown"}));
}

class HouseAdTest : public RewardedTest {
protected:
    HouseAdTest() {
        Build([](engine::GameObject& o) -> AdProviderBase* { return o.AddComponent<HouseAdProvider>(); });
        // The cast holds because the maker above returned a HouseAdProvider and Debug is off.
        house = static_cast<HouseAdProvider*>(rewarded->Provider);
    }
    HouseAdProvider* house = nullptr;
};

TEST_F(HouseAdTest, AVideoIsReadyAMomentAfterStartUpAndAfterEachShow) {
    EXPECT_FALSE(rewarded->IsRewardedAvailable());
    // The extra tenth of a second carries the clock past the limit whatever the frame length adds
    // up to.
    RunFor(house->readySeconds + 0.1);
    EXPECT_TRUE(rewarded->IsRewardedAvailable());
    hyper->ShowRewarded("Skin");
    EXPECT_FALSE(rewarded->IsRewardedAvailable());
    RunFor(house->rewardedSeconds + 0.1);
    house->CloseRewarded_Clicked();
    // The wait for the next video starts at the close, not at the show: the whole length of the
    // video has passed and none is ready yet.
    EXPECT_FALSE(rewarded->IsRewardedAvailable());
    RunFor(house->readySeconds + 0.1);
    EXPECT_TRUE(rewarded->IsRewardedAvailable());
}

TEST_F(HouseAdTest, WatchedToTheEndReportsTrueThenFalseOnClosingAndPausesTheGame) {
    RunFor(2);
    // Half speed instead of 1, so that restoring the earlier scale can be told from resetting it
    // to 1.
    engine::Time::SetTimeScale(0.5f);
    hyper->ShowRewarded("Unlock");
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(Controllers::GameController::INPUT_LOCK);
    // The video runs on although the time scale is 0.
    RunFor(house->rewardedSeconds + 0.1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"true"});
    EXPECT_EQ(events, std::vector<std::string>{"Rewarded:Unlock:Triggered"});
    house->CloseRewarded_Clicked();
    // Closing adds a "false" after the "true", so a listener that has given the reward must not
    // take it back on the second report.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(Controllers::GameController::INPUT_LOCK);
    // The scale is static and would carry over beyond this test.
    engine::Time::SetTimeScale(1);
}

// A screen acts on the reward at once (a skipped level loads under the card, which may set the scale):
// the game stays paused until the card is closed, then runs at the scale set last.
TEST_F(HouseAdTest, AScaleSetUnderTheCardWaitsUntilItCloses) {
    RunFor(2);
    hyper->ShowRewarded("Revive");
    RunFor(house->rewardedSeconds + 0.1);
    engine::Time::SetTimeScale(1);
    // One frame is enough for the card to put the scale back to 0 while remembering the 1.
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    house->CloseRewarded_Clicked();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(HouseAdTest, ClosingEarlyAsksFirstThenReportsFalse) {
    RunFor(2);
    hyper->ShowRewarded("Revive");
    RunFor(2);
    house->CloseRewarded_Clicked();
    EXPECT_TRUE(house->Confirming());
    RunFor(10); // the video waits while the question is asked
    EXPECT_TRUE(outcomes.empty());
    house->ConfirmResume_Clicked();
    // Three seconds watched in all, 2 before the question and 1 after it, which is still short of
    // the end.
    RunFor(1);
    house->CloseRewarded_Clicked();
    house->ConfirmClose_Clicked();
    EXPECT_EQ(outcomes, std::vector<std::string>{"false"});
    // The Triggered event belongs to a video watched to its end; giving up sends none.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(house->NowShowing(), HouseAdProvider::Showing::Nothing);
}

TEST_F(HouseAdTest, AnInterstitialClosesOnlyAfterItsCloseButtonShows) {
    RunFor(46);
    hyper->ShowInterstitial();
    EXPECT_EQ(house->NowShowing(), HouseAdProvider::Showing::Interstitial);
    RunFor(1);
    // After 1 s the click is ignored; at 1.6 s the same click closes the card.
    house->CloseInterstitial_Clicked();
    EXPECT_EQ(house->NowShowing(), HouseAdProvider::Showing::Interstitial);
    RunFor(0.6);
    house->CloseInterstitial_Clicked();
    EXPECT_EQ(outcomes, std::vector<std::string>{"shown"});
    // Passes the pacing period again, so that the second request is not skipped.
    RunFor(46);
    hyper->ShowInterstitial();
    RunFor(house->interstitialSeconds + 0.1); // left alone, it ends by itself
    EXPECT_EQ(outcomes, (std::vector<std::string>{"shown", "shown"}));
}

} // namespace
