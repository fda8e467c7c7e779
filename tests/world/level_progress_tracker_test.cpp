// The level progress bar follows the user's rider from the start toward the finish line.
#include "world/level_progress_tracker.h"

#include "engine/ui/image.h"
#include "gameplay/user_player_controller.h"
#include "tests/gameplay/ride_fixture.h"
#include "views/hyper_progress_bar.h"
#include "world/level_generator.h"

#include <gtest/gtest.h>

namespace {

// Builds a small level by hand and judges the tracker only by the fill amount of the bar's image.
// The fixture puts the bar, the rider and the generator in place before it adds the tracker. Each
// test then adds a finish, moves the rider itself and runs frames, so progress comes from the
// rider's z.
class LevelProgressTrackerTest : public testing_support::RideFixture {
protected:
    LevelProgressTrackerTest() {
        engine::GameObject* hud = engine::GameObject::Create("HyperProgressBar");
        engine::GameObject* view = engine::GameObject::Create("View", &hud->transform());
        bar = hud->AddComponent<Views::HyperProgressBar>();
        bar->ValueSprite = view->AddComponent<engine::ui::Image>();
        // Starts neither empty nor full, so a later 0 shows that something wrote it.
        bar->ValueSprite->fillAmount = 0.7f;

        SpawnRider(true, {0, 1.6f, 0});
        engine::GameObject* track = engine::GameObject::Create("Track");
        generator = track->AddComponent<World::LevelGenerator>();
        generator->GenerateRidersAtRuntime = false;
        engine::GameObject::Create("Tracker")->AddComponent<World::LevelProgressTracker>();
    }
    Views::HyperProgressBar* bar = nullptr;
    World::LevelGenerator* generator = nullptr;
};

TEST_F(LevelProgressTrackerTest, StartsAtZeroAndSendsZOverTheFinishLessThree) {
    AddFinish(103);
    Step();
    EXPECT_EQ(bar->ValueSprite->fillAmount, 0) << "set to 0 at once at its first frame";
    Step(2);
    // A finish at 103 less 3 leaves a length of 100, so z 50 gives 50 / 100 = 0.5 and z 100 gives
    // 1.
    for (auto [z, progress] : {std::pair{50.f, 0.5f}, std::pair{100.f, 1.f}}) {
        rider->transform().SetPosition({0, 1.6f, z});
        RunFor(0.5);
        EXPECT_NEAR(bar->ValueSprite->fillAmount, progress, 0.01f) << "rider at z " << z;
    }
}

TEST_F(LevelProgressTrackerTest, NothingIsSentBeforeTheLevelIsBuilt) {
    generator->SetEnabled(false); // never completes
    AddFinish(20);
    // Were progress sent, this would fill the bar to 10 / (20 - 3), about 0.59.
    rider->transform().SetPosition({0, 1.6f, 10});
    RunFor(0.5);
    EXPECT_EQ(bar->ValueSprite->fillAmount, 0);
}

} // namespace
