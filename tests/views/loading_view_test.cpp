// The loading screen listens from its creation, so it sees the load that begins at the first frame.
#include "core/game_model.h"
#include "tests/views/views_fixture.h"
#include "views/coin_counter_view.h"
#include "views/loading_view.h"

#include <gtest/gtest.h>

namespace {

using Models::GameState;

class LoadingViewTest : public views_testing::ViewsFixture {};

TEST_F(LoadingViewTest, ShowsForTheFirstLoadThatBeginsBeforeItsFirstFrame) {
    Views::LoadingView* loading = nullptr;
    Build(0, [&] { loading = AddView<Views::LoadingView>("LoadingView"); });
    EXPECT_FALSE(loading->IsVisible());
    Step(); // the controller's first frame loads the level, before the screen's own first frame
    ASSERT_EQ(Model().State, GameState::Loading);
    EXPECT_TRUE(loading->IsVisible());
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_FALSE(loading->IsVisible());
}

TEST_F(LoadingViewTest, AStateChangeBeforeAnyFrameReachesIt) {
    Views::LoadingView* loading = nullptr;
    Views::CoinCounterView* coins = nullptr;
    Build(0, [&] {
        loading = AddView<Views::LoadingView>("LoadingView");
        coins = AddView<Views::CoinCounterView>("CoinCounterView");
    });
    Model().LoadLevel();
    EXPECT_TRUE(loading->IsVisible());
    Model().BeginGame(0);
    EXPECT_FALSE(loading->IsVisible());
    EXPECT_FALSE(coins->IsVisible()) << "other screens listen only from their first frame";
}

TEST_F(LoadingViewTest, StopsListeningWhenDestroyed) {
    Views::LoadingView* loading = nullptr;
    Build(0, [&] { loading = AddView<Views::LoadingView>("LoadingView"); });
    ASSERT_TRUE(Model().StateChangedEvent.HasHandlers());
    engine::DestroyImmediate(&loading->gameObject());
    EXPECT_FALSE(Model().StateChangedEvent.HasHandlers());
    Model().LoadLevel(); // nothing left to call
}

} // namespace
