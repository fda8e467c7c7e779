// Coins flying from the world to the coin counter.
#include "world/world_to_ui.h"

#include "engine/core/object_pools.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using World::WorldToUi;

class WorldToUiTest : public testing_support::EngineFixture {
protected:
    // Builds what a flight needs before each test: a tagged main camera, a canvas with the
    // counter's rectangle on it, and a mover aimed at that rectangle.
    WorldToUiTest() {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();

        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* counter = engine::GameObject::Create("Coins");
        counter->transform().SetParent(&canvas->transform(), false);
        auto* rect = counter->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({100, 100});

        mover = engine::GameObject::Create("WorldToUi")->AddComponent<WorldToUi>();
        mover->uiElement = rect;
        // The test that measures distances per frame relies on this plain ease; another curve
        // would change its shares.
        mover->ease = engine::Ease::Linear;
        // One frame passes before any test body, so the components are past their first frame when
        // MoveObject is called.
        Step();
    }
    // The coin is a scene root at a world position, so any parent it has later was given to it by
    // the flight.
    engine::GameObject* Coin(const glm::vec3& at) {
        engine::GameObject* coin = engine::GameObject::Create("Coin");
        coin->transform().SetPosition(at);
        return coin;
    }
    WorldToUi* mover = nullptr;
};

TEST_F(WorldToUiTest, LinearFlightCoversAGrowingShareAndArrivesWithinItsDuration) {
    engine::GameObject* coin = Coin({5, -3, 4});
    int arrivals = 0;
    mover->MoveObject(coin, [&](engine::GameObject* arrived) {
        EXPECT_EQ(arrived, coin);
        ++arrivals;
    });
    // World positions are compared, so a change of parent in MoveObject does not count as
    // movement.
    const glm::vec3 start = coin->transform().Position();
    Step();
    const glm::vec3 afterOne = coin->transform().Position();
    const float firstShare = glm::distance(start, afterOne);
    ASSERT_GT(firstShare, 0);
    Step();
    const float secondShare = glm::distance(afterOne, coin->transform().Position());
    // If the first frame covers a tenth of the way, the second covers two tenths of the nine
    // tenths left: 0.18 against 0.1. The factor 0.9 leaves slack for uneven steps.
    EXPECT_GT(secondShare, firstShare * 0.9f) << "each frame covers a larger share of what is left";
    ASSERT_TRUE(RunUntil([&] { return arrivals == 1; }, 60));
    EXPECT_EQ(mover->InFlight(), 0u);
    // autoDestroy is not set in this test, so the coin can still be read after it has arrived.
    EXPECT_TRUE(coin->transform().Parent() != nullptr) << "it travelled under the camera";
}

TEST_F(WorldToUiTest, TwoCoinsArrivingTogetherBumpTwiceAndBothCount) {
    int arrivals = 0;
    // Both coins start from the same place in the same frame, so their flights end in the same
    // frame too.
    mover->MoveObject(Coin({1, 0, 10}), [&](engine::GameObject*) { ++arrivals; });
    mover->MoveObject(Coin({1, 0, 10}), [&](engine::GameObject*) { ++arrivals; });
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 60));
    // The loop stops at the first frame with an arrival, so 2 means that both came in together and
    // neither callback was lost.
    EXPECT_EQ(arrivals, 2);
    EXPECT_GT(mover->uiElement->transform().LocalScale().x, 0.99f);
    // Twenty frames let the pop run out. A second pop that took the scale in mid-pop as its
    // resting scale would leave the icon enlarged here.
    Step(20);
    EXPECT_NEAR(mover->uiElement->transform().LocalScale().x, 1, 1e-3) << "the pop ends at the start scale";
}

TEST_F(WorldToUiTest, AutoDestroyRemovesArrivedObjectsAndADestroyedOneNeverArrives) {
    mover->autoDestroy = true;
    // A Ref is held instead of a plain pointer because the coin is destroyed during the test, and
    // the Ref can still be asked afterwards whether it exists.
    engine::Ref<engine::GameObject> coin(Coin({0, 0, 12}));
    int arrivals = 0;
    mover->MoveObject(coin.Get(), [&](engine::GameObject*) { ++arrivals; });
    engine::GameObject* lost = Coin({0, 0, 12});
    mover->MoveObject(lost, [&](engine::GameObject*) { ++arrivals; });
    // The object goes while its flight is under way. The flight must leave the list without
    // calling back, or InFlight would not reach 0 or arrivals would be 2.
    engine::Destroy(lost);
    ASSERT_TRUE(RunUntil([&] { return mover->InFlight() == 0; }, 90));
    Step();
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(coin);
}

TEST_F(WorldToUiTest, ACoinFromAPoolGoesBackToItAfterArrivingAndFliesAgainFromTheWorld) {
    mover->autoDestroy = true;
    auto& pools = Engine().Service<engine::ObjectPools>();
    const auto pool = pools.PoolFor(engine::Template{"Coin", {}});
    engine::GameObject* coin = pools.Take(pool, {0, 0, 12}, glm::quat(1, 0, 0, 0));
    int arrivals = 0;
    mover->MoveObject(coin, [&](engine::GameObject*) { ++arrivals; });
    ASSERT_TRUE(RunUntil([&] { return mover->InFlight() == 0; }, 90));
    Step();
    // For an object taken from a pool, autoDestroy means going back: it lies idle and inactive but
    // still exists, which is why the plain pointer stays usable here.
    EXPECT_EQ(pools.Idle(pool), 1u);
    EXPECT_FALSE(coin->ActiveSelf());

    // The pool's one idle object must be handed out again, at the new place and without the parent
    // it got in its first flight.
    EXPECT_EQ(pools.Take(pool, {2, 0, 12}, glm::quat(1, 0, 0, 0)), coin);
    EXPECT_EQ(coin->transform().Parent(), nullptr) << "no longer under the camera it flew with";
    EXPECT_EQ(coin->transform().Position(), glm::vec3(2, 0, 12));
    mover->MoveObject(coin, [&](engine::GameObject*) { ++arrivals; });
    ASSERT_TRUE(RunUntil([&] { return mover->InFlight() == 0; }, 90));
    // Both flights add to the same counter, so 2 shows that the reused coin arrived once per
    // flight.
    EXPECT_EQ(arrivals, 2);
}

TEST_F(WorldToUiTest, AnArrivalThatStartsNewFlightsCountsThemAll) {
    // Enough new flights at once to move the list that the arriving flight sat in.
    constexpr int kMore = 32;
    int arrivals = 0;
    // This callback calls MoveObject on the mover that is just reporting an arrival, so the mover
    // must not hold on to a reference into its list across the call.
    mover->MoveObject(Coin({0, 0, 12}), [&](engine::GameObject*) {
        ++arrivals;
        for (int i = 0; i < kMore; ++i)
            mover->MoveObject(Coin({0, 0, 12}), [&](engine::GameObject*) { ++arrivals; });
    });
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 90));
    EXPECT_EQ(arrivals, 1) << "the new flights start from where they are";
    // The arrived flight is gone from the list and all 32 new ones are in it.
    EXPECT_EQ(mover->InFlight(), static_cast<size_t>(kMore));
    ASSERT_TRUE(RunUntil([&] { return mover->InFlight() == 0; }, 90));
    // The first arrival plus 32 later ones makes 33; a flight lost or reported twice would change
    // the sum.
    EXPECT_EQ(arrivals, 1 + kMore);
}

} // namespace
