// The real level scenes as the program boots them, met the way a player meets them: the rider on the
// start screen, where the start screen's controls lead, where run-time carriers appear, where coins fly,
// the lesson in its own scene, and a retry after the level failed in mid-flight.
#include "app/autoplay_bot.h"
#include "core/game_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "gameplay/rideable_state_machine.h"
#include "tests/app/whole_level_fixture.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_view.h"
#include "views/start_screen_panel.h"
#include "world/level_generator.h"
#include "world/world_to_ui.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Models::GameState;
using whole_level_testing::GameSession;

// Short tracks: these tests are about the start and the first rides.
constexpr float kTrack = 60;

engine::Transform& Hud(GameSession& game, const std::string& path) {
    engine::Transform* t = game.Engine().Find("UI")->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t;
}

// Presses and releases the pointer on the middle of a control.
void Tap(GameSession& game, const engine::ui::RectTransform& control) {
    const glm::vec2 at = control.ScreenRect().Center();
    game.Finger().PointerDown(at);
    game.Step();
    game.Finger().PointerUp(at);
    game.Step();
}

std::vector<engine::ui::Button*> ShownButtons(GameSession& game) {
    std::vector<engine::ui::Button*> shown;
    for (engine::ui::Button* button : game.Engine().FindObjectsOfType<engine::ui::Button>())
        if (button->IsInteractable()) shown.push_back(button);
    return shown;
}

// ---------------------------------------------------------------------------------------------------
// The start screen

class StartScreenTest : public ::testing::TestWithParam<int> {};

TEST_P(StartScreenTest, TheRiderSitsInViewOnItsStartingCarrier) {
    GameSession game(GetParam(), 1, kTrack);
    ASSERT_EQ(game.Error(), "");
    ASSERT_TRUE(game.ReachStartMenu());
    game.Step(30);
    Gameplay::Player* rider = game.Rider();
    ASSERT_NE(rider, nullptr);
    const auto* user = rider->gameObject().GetComponent<Controllers::UserPlayerController>();
    ASSERT_NE(user->startingRide, nullptr);
    EXPECT_TRUE(game.InState(game.Machine().ridingIdleState));
    EXPECT_EQ(rider->transform().Parent(), user->startingRide->rideAnchor) << "in the seat";
    EXPECT_TRUE(rider->animator->gameObject().ActiveInHierarchy()) << "the rider is drawn";
}

INSTANTIATE_TEST_SUITE_P(Levels, StartScreenTest, ::testing::Values(1, 3));

// Each control the start screen shows, pressed in a session of its own, leads on: into the game, or to
// a screen that has a control of its own.
TEST(StartScreenControlsTest, NoneLeadsIntoADeadEnd) {
    for (size_t i = 0;; ++i) {
        GameSession game(3, 1, kTrack);
        ASSERT_TRUE(game.ReachStartMenu());
        const std::vector<engine::ui::Button*> buttons = ShownButtons(game);
        if (i == buttons.size()) break;
        const std::string name = buttons[i]->gameObject().Name();
        Tap(game, *buttons[i]->gameObject().GetComponent<engine::ui::RectTransform>());
        game.Step(30);
        if (game.Model().State == GameState::Game) continue;
        EXPECT_FALSE(ShownButtons(game).empty())
            << name << " leads to state " << static_cast<int>(game.Model().State) << " with nothing to press";
    }
    GameSession game(3, 1, kTrack);
    ASSERT_TRUE(game.ReachStartMenu());
    ASSERT_EQ(game.Engine().FindObjectsOfType<Views::StartScreenPanel>().size(), 1u);
    game.TapToBegin();
    EXPECT_EQ(game.Model().State, GameState::Game) << "a tap on the screen begins the level";
}

// ---------------------------------------------------------------------------------------------------
// Run-time carriers, while the bot plays

TEST(RunTimeCarriersTest, AppearTheirOffsetAheadOfTheRiderWhereverItIs) {
    GameSession game(1, 2, 120);
    ASSERT_EQ(game.Error(), "");
    ASSERT_TRUE(game.ReachStartMenu());
    const auto* generator = game.Engine().FindObjectOfType<World::LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    ASSERT_GT(generator->runtimeOffset, 0);
    // A carrier appears new, or reused: one left far behind moved ahead.
    std::map<const Gameplay::Rideable*, float> lastZ;
    for (const Gameplay::Rideable* carrier : game.Engine().FindObjectsOfType<Gameplay::Rideable>())
        lastZ[carrier] = carrier->transform().Position().z;
    App::AutoplayBot bot(game.Engine(), game.Finger());
    game.Engine().AddSystem(&bot);

    // Spawned in the frame before each look, and walked a step since.
    int checked = 0, reused = 0;
    float farthest = 0;
    game.RunUntil(
        [&] {
            const float riderZ = game.Rider()->transform().Position().z;
            for (const Gameplay::Rideable* carrier : game.Engine().FindObjectsOfType<Gameplay::Rideable>()) {
                const float z = carrier->transform().Position().z;
                const auto [known, isNew] = lastZ.try_emplace(carrier, z);
                const bool movedAhead = !isNew && z > known->second + 5.f;
                known->second = z;
                if ((!isNew && !movedAhead) || riderZ < 5) continue;
                reused += movedAhead;
                EXPECT_NEAR(carrier->transform().Position().z, riderZ + generator->runtimeOffset, 1.f)
                    << "spawned with the rider at z " << riderZ;
                ++checked;
                farthest = std::max(farthest, riderZ);
            }
            return checked >= 4 || game.Ended();
        },
        60 * 60);
    game.Engine().RemoveSystem(&bot);
    EXPECT_GE(checked, 4) << "the run ended with the rider at z " << farthest;
    EXPECT_GT(reused, 0) << "carriers left far behind come ahead again";
    EXPECT_GT(farthest, 12) << "down the track, past the first carrier's ride";
}

// ---------------------------------------------------------------------------------------------------
// The coin flight

TEST(CoinFlightTest, CoinsFlyToTheHudCounterWhichPopsAsEachArrivesAndThenTheyAreGone) {
    GameSession game(1, 1, kTrack);
    ASSERT_TRUE(game.ReachStartMenu());
    const auto* flight = game.Engine().FindObjectOfType<World::WorldToUi>();
    ASSERT_NE(flight, nullptr);
    engine::Transform& icon = Hud(game, "SafeArea/CoinCounterView/CoinCounter/CoinIcon");
    EXPECT_EQ(flight->uiElement, icon.gameObject().GetComponent<engine::ui::RectTransform>())
        << "the coins' target is the coin counter";
    const float rest = icon.LocalScale().x;

    game.TapToBegin();
    game.Hold();
    ASSERT_TRUE(icon.gameObject().ActiveInHierarchy()) << "the counter shows in the game";
    // Coins fly under the camera; each one that arrives is counted and gone (back to the coins' pool,
    // switched off, or destroyed). A coin from the pool flies again: each flight is one coin.
    std::vector<engine::Ref<engine::GameObject>> flying;
    int landed = 0;
    float biggest = rest;
    int framesWithCountedCoinsLeft = 0;
    game.RunUntil(
        [&] {
            engine::Transform& camera = engine::Camera::Main()->transform();
            for (int i = 0; i < camera.ChildCount(); ++i) {
                engine::GameObject& child = camera.GetChild(i)->gameObject();
                if (child.Name() != "Coin" || !child.ActiveSelf()) continue;
                const bool known =
                    std::any_of(flying.begin(), flying.end(),
                                [&](const engine::Ref<engine::GameObject>& c) { return c.Get() == &child; });
                if (!known) flying.emplace_back(&child);
            }
            landed += static_cast<int>(std::erase_if(
                flying, [](const engine::Ref<engine::GameObject>& c) { return !c || !c->ActiveSelf(); }));
            if (landed != game.Model().LevelMoney) ++framesWithCountedCoinsLeft;
            biggest = std::max(biggest, icon.LocalScale().x);
            return game.Model().LevelMoney >= 2 || !game.Riding();
        },
        60 * 10);
    EXPECT_GE(game.Model().LevelMoney, 2) << "the ride paid its coins";
    EXPECT_EQ(framesWithCountedCoinsLeft, 0) << "a coin is gone exactly when it is counted";
    EXPECT_GT(biggest, rest * 1.1f) << "the counter pops as a coin arrives";
    game.Step(30);
    EXPECT_NEAR(icon.LocalScale().x, rest, 1e-3f) << "and settles back";
}

// ---------------------------------------------------------------------------------------------------
// The lesson, in its own scene, with the finger doing what each prompt says

TEST(LessonTest, TheLastStepMovesTheRiderToTheSecondCarrierForGood) {
    GameSession game(0, 1, 50);
    ASSERT_EQ(game.Error(), "");
    ASSERT_TRUE(game.ReachStartMenu());
    const auto* tutorial = game.Engine().FindObjectOfType<Tutorials::Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    const Tutorials::TutorialView& view = *tutorial->View;
    Gameplay::Rideable* first =
        game.Rider()->gameObject().GetComponent<Controllers::UserPlayerController>()->startingRide;
    Gameplay::Rideable* second = tutorial->SecondRider;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto shown = [](const engine::Transform* prompt) {
        return prompt->gameObject().ActiveInHierarchy();
    };

    // Frames since the rider was put on the second carrier, and those in which the first one still
    // held her or went on carrying (paying, counting down, about to tire and throw her), or in which
    // she was off the second one.
    int framesOnTheSecond = 0, firstStillHolds = 0, firstStillCarries = 0, offTheSecond = 0;
    const bool done = game.RunUntil(
        [&] {
            if (shown(view.Release))
                game.Lift();
            else if (shown(view.TouchAndHold) || shown(view.Hold))
                game.Hold();
            if (framesOnTheSecond == 0 && game.Rider()->Rideable() != second)
                return tutorial->Steps().empty() || game.Ended();
            ++framesOnTheSecond;
            firstStillHolds += first->Rider() != nullptr;
            firstStillCarries += first->stateMachine->IsState(first->stateMachine->hasRiderState);
            offTheSecond += !game.Riding() || game.Rider()->Rideable() != second;
            return tutorial->Steps().empty() || game.Ended();
        },
        60 * 60);
    ASSERT_TRUE(done);
    EXPECT_TRUE(tutorial->Steps().empty()) << "the lesson ran to its end";
    EXPECT_EQ(game.Model().State, GameState::Game);
    EXPECT_GT(framesOnTheSecond, 60 * 2) << "the last step's three seconds were ridden on the second carrier";
    EXPECT_EQ(firstStillHolds, 0) << "the first carrier lets the rider go";
    EXPECT_EQ(firstStillCarries, 0) << "the first carrier no longer carries";
    EXPECT_EQ(offTheSecond, 0) << "nothing throws the rider off the second carrier";
    EXPECT_EQ(game.Rider()->Rideable(), second);
    EXPECT_TRUE(game.Riding());
}

// ---------------------------------------------------------------------------------------------------
// A retry after the level failed while the rider flew in slow motion

TEST(RetryTest, TheLevelPlayedAgainRunsAtNormalSpeed) {
    GameSession game(1, 1, kTrack);
    ASSERT_TRUE(game.ReachStartMenu());
    game.TapToBegin();
    game.Hold();
    game.Step(30);
    ASSERT_TRUE(game.Riding());
    // The level fails while the rider still rides, as when the rider she knocked off a seat is down.
    game.Engine().FindObjectOfType<Controllers::GameController>()->FinishLevel(false, 1);
    ASSERT_EQ(game.Model().State, GameState::LevelFailed);
    // The finger lifts to tap retry: the rider leaves the seat, and time slows for the flight.
    game.Lift();
    game.Step(60);
    ASSERT_TRUE(game.Seeking());
    ASSERT_LT(engine::Time::TimeScale(), 0.5f);

    // As the tap on the lose screen does; a tap itself might grab a carrier lit in the ring, which
    // would end the flight before the reload.
    game.Engine().FindObjectOfType<Controllers::GameController>()->RestartLevel(false);
    ASSERT_TRUE(game.ReachStartMenu());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << "the level loads at normal speed";
    game.TapToBegin();
    game.Step(60);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << "and plays at it";
}

} // namespace
