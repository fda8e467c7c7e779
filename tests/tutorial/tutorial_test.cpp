// The tutorial's four steps: frozen until the first touch, running only while the finger does what the
// prompt asks, and seating the rider on the second carrier in the last step.
#include "tutorial/tutorial.h"

#include "console/ua_console.h"
#include "content/console_ui.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/user_player_controller.h"
#include "tests/gameplay/ride_fixture.h"
#include "tutorial/tutorial_view.h"

#include <gtest/gtest.h>

namespace {

using Controllers::GameController;
using Tutorials::Tutorial;

// Builds a scene with a run under way, a second carrier and a view with its three prompts, then
// gives the tutorial one frame. Tests move the finger, step the engine, and read the result from
// the front of the step queue, the time scale and the input lock.
class TutorialTest : public testing_support::RideFixture {
protected:
    TutorialTest() {
        AddFloor();
        model.StartMenu();
        StartRun({0, 0, 0}, [](Gameplay::Rideable& carrier) { carrier.endurance = 20; });
        second = SpawnCarrier({1, 0, 8});

        engine::GameObject* ui = engine::GameObject::Create("TutorialView");
        engine::GameObject* root = engine::GameObject::Create("Prompts", &ui->transform());
        view = ui->AddComponent<Tutorials::TutorialView>();
        view->TouchAndHold = &engine::GameObject::Create("TouchAndHold", &root->transform())->transform();
        view->Hold = &engine::GameObject::Create("Hold", &root->transform())->transform();
        view->Release = &engine::GameObject::Create("Release", &root->transform())->transform();

        tutorial = engine::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
        // Both references are in place before the Step below, the tutorial's first full frame.
        tutorial->MyPlayer = rider;
        tutorial->SecondRider = second;
        Step();
    }
    // A test can end with the lesson frozen at time scale 0, so the engine's clock is put back to
    // normal speed here.
    ~TutorialTest() override { Engine().Time().timeScale = 1; }

    // Finished steps leave the front of the queue, so a change of this name is how a test sees a
    // step end. An empty queue reads as "done".
    std::string Current() const {
        return tutorial->Steps().empty() ? "done" : tutorial->Steps().front().Name;
    }
    double TimeScale() { return Engine().Time().timeScale; }
    // Asks for the state in the hierarchy, so a prompt under a hidden parent counts as hidden even
    // if its own flag is on.
    bool Shown(engine::Transform* prompt) const { return prompt->gameObject().ActiveInHierarchy(); }
    // Sends just the pointer event; the frames that follow let the game react to it.
    void Hold(bool down) {
        if (down)
            Finger().PointerDown({100, 100});
        else
            Finger().PointerUp();
    }

    Tutorial* tutorial = nullptr;
    Tutorials::TutorialView* view = nullptr;
    Gameplay::Rideable* second = nullptr;
};

TEST_F(TutorialTest, FrozenUnderThePromptUntilTheFirstTouchStartsTheGame) {
    Step(30);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(model.State, Models::GameState::StartMenu);
    EXPECT_TRUE(Shown(view->TouchAndHold));
    Hold(true);
    Step();
    EXPECT_EQ(model.State, Models::GameState::Game);
    EXPECT_EQ(Current(), "TOUCH & HOLD") << "step 1 ends in the frame of the first touch";
}

TEST_F(TutorialTest, HoldingRunsTheCountAndLiftingPausesIt) {
    Hold(true);
    Step(2);
    RunFor(1.0);
    EXPECT_TRUE(GameController::INPUT_LOCK);
    EXPECT_TRUE(Shown(view->Hold));
    Hold(false);
    Step(2);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(GameController::INPUT_LOCK);
    EXPECT_TRUE(rider->stateMachine->IsState(rider->stateMachine->ridingState))
        << "the lift that pauses the lesson does not throw the rider off";
    // The time left is compared exactly afterwards: with the time scale at 0 nothing may be taken
    // off it, however many frames go by.
    const float left = tutorial->Steps().front().Timeleft();
    RunFor(2);
    EXPECT_EQ(tutorial->Steps().front().Timeleft(), left) << "frozen: the count does not move";
    Hold(true);
    // The limit can be lower than the 200 other tests allow from a fresh start, because the second
    // held before the lift has used up part of the count.
    ASSERT_TRUE(RunUntil([&] { return Current() == "RELEASE"; }, 60));
}

TEST_F(TutorialTest, ReleaseStepWaitsForTheLiftThenRunsWithTheInputBlocked) {
    Hold(true);
    Step();
    ASSERT_TRUE(RunUntil([&] { return Current() == "RELEASE"; }, 200));
    // The finger is still down from the step before, and that must not count as the answer to this
    // prompt: the step ends with a lift, not with time.
    RunFor(1.5);
    EXPECT_EQ(Current(), "RELEASE") << "holding on changes nothing";
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(Shown(view->Release));
    Hold(false);
    // After the lift the game runs again, but the lock stays on until the step has left the queue.
    Step(2);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(GameController::INPUT_LOCK);
    EXPECT_FALSE(view->IsVisible());
    ASSERT_TRUE(RunUntil([&] { return Current() != "RELEASE"; }, 120));
    EXPECT_FALSE(GameController::INPUT_LOCK);
}

TEST_F(TutorialTest, LastStepSeatsTheRiderOnTheSecondCarrierAndHandsOverToPlay) {
    Hold(true);
    Step();
    ASSERT_TRUE(RunUntil([&] { return Current() == "RELEASE"; }, 200));
    Hold(false);
    // The last step is recognised by being the one left in the queue, so the test does not depend
    // on its name.
    ASSERT_TRUE(RunUntil([&] { return tutorial->Steps().size() == 1; }, 200));
    Step(10);
    EXPECT_EQ(TimeScale(), 0) << "waits for the touch";
    Hold(true);
    // Two frames after the touch the rider already sits on the second carrier; the rest of the
    // step is then played out until the queue is empty.
    Step(2);
    EXPECT_EQ(rider->Rideable(), second);
    ASSERT_TRUE(RunUntil([&] { return Current() == "done"; }, 400));
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(GameController::INPUT_LOCK);
    EXPECT_EQ(TimeScale(), 1);
}

} // namespace

namespace {

TEST_F(TutorialTest, ATouchWhileTheLevelLoadsDoesNotStartTheGame) {
    model.LoadLevel();
    Hold(true);
    Step(5);
    EXPECT_EQ(model.State, Models::GameState::Loading);
    EXPECT_EQ(Current(), "Begin");
    // No new press is sent. The step has to notice a finger that is already down, since a press
    // event alone would have been lost during loading.
    model.StartMenu();
    Step();
    EXPECT_EQ(model.State, Models::GameState::Game)
        << "the finger still down starts it once the level is ready";
}

} // namespace

namespace {

TEST_F(TutorialTest, TouchesOnTheConsoleAreNotTheLessons) {
    Console::UAConsole* console = Content::BuildConsoleUi(true);
    Step();
    // The press point comes from the button's own rectangle, so the test still hits it if the
    // layout moves.
    const glm::vec2 corner = console->ToggleControl->ScreenRect().Center();
    Finger().PointerDown(corner);
    Step(3);
    EXPECT_EQ(Current(), "Begin") << "a press on the corner button does not start the game";
    // The release on the same spot completes the tap, which opens the panel.
    Finger().PointerUp(corner);
    Step();
    ASSERT_TRUE(console->consoleVisible);
    Hold(true);
    Step(5);
    EXPECT_EQ(model.State, Models::GameState::StartMenu) << "nor does a touch on the open panel";
    EXPECT_EQ(TimeScale(), 0);
    Hold(false);
    Step();
    // Called on an open console, Show closes it, as the check below confirms. The same touch point
    // that the panel kept from the lesson then starts the game.
    console->Show();
    Step();
    ASSERT_FALSE(console->consoleVisible);
    Hold(true);
    Step();
    EXPECT_EQ(model.State, Models::GameState::Game);

    // Second half: the game has started and the lift freezes the lesson. A press on the corner
    // button must not pass for the hold that would unfreeze it.
    Hold(false);
    Step(2);
    Finger().PointerDown(corner);
    Step(5);
    EXPECT_EQ(TimeScale(), 0) << "holding the corner button does not run the frozen lesson on";
    EXPECT_FALSE(GameController::INPUT_LOCK);
    Finger().PointerUp(corner);
    Step();
}

} // namespace
