// The level controller: the rider takes its starting carrier once the level is built and goes when the
// game begins.
#include "core/level_controller.h"

#include "gameplay/player_state_machine.h"
#include "gameplay/user_player_controller.h"
#include "tests/gameplay/ride_fixture.h"
#include "world/level_generator.h"

#include <gtest/gtest.h>

namespace {

// The rider is spawned switched off, so finding it active later shows that the level's start
// switched it on. Runtime riders are turned off in the generator, which leaves the user's rider as
// the one under test. The starting carrier is set before any frame runs, because seating needs it
// once the generator completes.
class LevelControllerTest : public testing_support::RideFixture {
protected:
    LevelControllerTest() {
        AddFloor();
        model.StartMenu();
        SpawnRider(true, {0, 1.6f, 0});
        rider->gameObject().SetActive(false);
        engine::GameObject* track = engine::GameObject::Create("Track");
        generator = track->AddComponent<World::LevelGenerator>();
        generator->GenerateRidersAtRuntime = false;
        level = engine::GameObject::Create("Level")->AddComponent<Controllers::LevelController>();
        level->startingRideablePrefab = CarrierTemplate({0, 0, 0});
    }
    World::LevelGenerator* generator = nullptr;
    Controllers::LevelController* level = nullptr;
};

TEST_F(LevelControllerTest, TheBuiltLevelSeatsTheRiderAndTheGameSendsItOff) {
    // The controller already knows the user's player before the first frame.
    EXPECT_EQ(level->UserPlayer(), userController);
    Step(3); // the generator completes one frame boundary after its first frame
    EXPECT_TRUE(rider->gameObject().ActiveSelf());
    ASSERT_NE(userController->startingRide, nullptr);
    EXPECT_TRUE(rider->stateMachine->IsState(rider->stateMachine->ridingIdleState));

    // Opening the shop also changes the game's state, so this catches a controller that reacts to
    // any change instead of to the start of the game.
    model.Shop();
    EXPECT_TRUE(rider->stateMachine->IsState(rider->stateMachine->ridingIdleState))
        << "only Game starts the run";
    model.BeginGame(1);
    EXPECT_TRUE(rider->stateMachine->IsState(rider->stateMachine->ridingState));
}

TEST_F(LevelControllerTest, ASecondCompletionReachesNoOne) {
    Step(3);
    Gameplay::Rideable* first = userController->startingRide;
    // The event is raised by hand, as if the generator had completed twice. A controller still
    // listening would seat the rider again and replace the starting ride.
    generator->CompleteEvent.Raise();
    EXPECT_EQ(userController->startingRide, first);
}

} // namespace
