// Whole generated levels of the real game, played headless through the scripted finger alone, with real
// physics and navigation: the autoplay bot wins a level and is paid for it, and a player's own finger
// loses one in each of the ways a run can end badly.
#include "app/autoplay_bot.h"
#include "engine/core/engine.h"
#include "tests/app/whole_level_fixture.h"
#include "world/obstacle_spawn.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Models::GameState;
using whole_level_testing::GameSession;
using whole_level_testing::StateChange;

// Where the track ends and the water begins on either side.
constexpr float kTrackEdge = 5.f;

// Every level load of a session, as (level index, build index).
class LoadLog {
public:
    explicit LoadLog(GameSession& game) {
        game.Loader().LevelLoadedEvent.Subscribe(
            [this](int level, int ix) { loads.emplace_back(level, ix); });
    }
    std::vector<std::pair<int, int>> loads;
};

// The build index the catalogue plays at `level`, read from the catalogue itself.
int CatalogueSceneOf(const std::vector<Kernel::SceneWrapper>& catalogue, int level) {
    for (const Kernel::SceneWrapper& entry : catalogue)
        if (entry.order == level) return entry.ix;
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// A win: the bot plays level index 1, the first after the tutorial, from a fresh save.

constexpr int kWinLevel = 1;
// Three tiles of track: a few hops to the finish, and a quick test.
constexpr float kWinTrack = 30;
// A run of this track takes well under half a minute; a stuck bot is caught after a whole one.
constexpr int kRunFrames = 60 * 60;

// What a win must leave behind: the level money in the purse, the next level index saved, and the
// catalogue's next level brought in once the bot taps on.
void CheckTheWin(GameSession& game, const LoadLog& log, std::uint32_t seed, bool crossedOnACarrier) {
    EXPECT_TRUE(crossedOnACarrier) << "seed " << seed << ": the win came without the finish line";
    const std::optional<StateChange> begun = game.LastChangeTo(GameState::Game);
    const std::optional<StateChange> won = game.LastChangeTo(GameState::LevelCompleted);
    ASSERT_TRUE(begun);
    ASSERT_TRUE(won);
    EXPECT_EQ(begun->money, 0) << "a fresh save has no money";
    EXPECT_GE(won->levelMoney, 10) << "seed " << seed << ": the finish pays at least its bonus";
    EXPECT_EQ(won->money, begun->money + won->levelMul * won->levelMoney)
        << "seed " << seed << ": the level money goes into the purse";
    EXPECT_EQ(won->level, kWinLevel + 1) << "seed " << seed;
    EXPECT_EQ(game.Model().Level, kWinLevel + 1);

    ASSERT_TRUE(game.RunUntil(
        [&] { return log.loads.size() >= 2 && game.Model().State == GameState::StartMenu; }, 10 * 60))
        << "seed " << seed << ": no next level after the win";
    EXPECT_EQ(log.loads.back().first, kWinLevel + 1);
    EXPECT_EQ(log.loads.back().second, CatalogueSceneOf(game.Catalogue(), kWinLevel + 1));
    EXPECT_NE(log.loads.back().second, log.loads.front().second);
    EXPECT_EQ(game.Model().Money, won->money) << "the purse is kept across levels";
}

struct BotRun {
    bool won = false;
    int levelMoney = 0; // at the ending, the ending's own coins included
};

// How the bot's run went; every run must end.
BotRun PlayWithTheBot(std::uint32_t seed, std::optional<float> trackLength = kWinTrack) {
    GameSession game(kWinLevel, seed, trackLength);
    EXPECT_EQ(game.Error(), "");
    if (!game.Error().empty()) return {};
    LoadLog log(game);
    App::AutoplayBot bot(game.Engine(), game.Finger());
    game.Engine().AddSystem(&bot);
    bool crossed = false;
    const bool ended = game.RunUntil(
        [&] {
            const Gameplay::Player* rider = game.Rider();
            if (rider && rider->stateMachine->IsState(rider->stateMachine->preFinishState)) crossed = true;
            return game.Ended();
        },
        kRunFrames);
    EXPECT_TRUE(ended) << "seed " << seed << ": the run was still going after " << kRunFrames << " frames";
    const BotRun run{game.Model().State == GameState::LevelCompleted, game.Model().LevelMoney};
    if (run.won) CheckTheWin(game, log, seed, crossed);
    game.Engine().RemoveSystem(&bot);
    return run;
}

TEST(WholeLevelTest, TheBotWinsTheFirstLevelAfterTheTutorialAndIsPaidAndMovesOn) {
    // The bot is a player, not a script: it may lose a run, but not most of them.
    int wins = 0;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        wins += PlayWithTheBot(seed).won ? 1 : 0;
    }
    EXPECT_GE(wins, 2) << "the bot won " << wins << " of 3 runs";
}

TEST(WholeLevelTest, TheBotRidesLongEnoughThatALevelPaysClearlyMoreThanItsEnding) {
    // The level as tuned, some 85 m. A bot that hopped off every carrier as soon as it could earned about
    // 2 coins on it besides the ending's 10; one that rides while it safely can earns about 12.
    constexpr int kSeeds = 3;
    constexpr int kEndingCoins = 10;
    int wins = 0, rideCoins = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const BotRun run = PlayWithTheBot(seed, std::nullopt);
        wins += run.won ? 1 : 0;
        rideCoins += run.levelMoney - kEndingCoins;
    }
    EXPECT_GE(wins, 2) << "riding longer must not cost the runs: won " << wins << " of " << kSeeds;
    EXPECT_GE(rideCoins, 6 * kSeeds) << "the rides paid " << rideCoins << " coins over " << kSeeds << " runs";
}

// ---------------------------------------------------------------------------------------------------
// Losses, each played by a finger written here that reads the scene as a player does. Each acts once a
// frame while the level is in play, before the frame runs.

using Hand = std::function<void(GameSession&)>;

// Holds and steers hard to the right until the carrier nears the water, then lets go: the throw carries
// the rider over the edge.
Hand IntoTheWater() {
    return [](GameSession& game) {
        if (!game.Riding()) return;
        game.Hold();
        if (game.Rider()->Rideable()->transform().Position().x > kTrackEdge - 2.f)
            game.Lift();
        else
            game.Steer(90);
    };
}

// Rides straight and lets go as soon as no free carrier stands on the stretch the ring sweeps, then never
// touches again: the rider comes down on the track.
Hand OntoTheFloor() {
    auto released = std::make_shared<bool>(false);
    auto heldFrames = std::make_shared<int>(0);
    return [released, heldFrames](GameSession& game) {
        if (*released || !game.Riding()) return;
        game.Hold();
        game.Steer(0);
        if (++*heldFrames < 12) return; // a release right after mounting does not throw
        const glm::vec3 at = game.Rider()->transform().Position();
        for (Gameplay::Rideable* carrier : game.FreeCarriers()) {
            const glm::vec3 p = carrier->transform().Position();
            if (std::abs(p.x - at.x) < 3.f && p.z > at.z && p.z < at.z + 13.f) return;
        }
        game.Lift();
        *released = true;
    };
}

// Sets one of the track's own obstacles a few metres ahead of the carrier, then holds and steers into
// the nearest obstacle ahead: the carrier walks into it head-on.
Hand IntoAnObstacle() {
    auto placed = std::make_shared<bool>(false);
    return [placed](GameSession& game) {
        if (!game.Riding()) return;
        const glm::vec3 c = game.Rider()->Rideable()->transform().Position();
        if (!*placed) {
            for (World::ObstacleSpawn* spawn : engine::FindObjectsOfType<World::ObstacleSpawn>(true)) {
                if (spawn->prefabs.empty()) continue;
                engine::Instantiate(spawn->prefabs.front(), {c.x, 0, c.z + 6}, glm::quat(1, 0, 0, 0));
                *placed = true;
                break;
            }
        }
        game.Hold();
        std::optional<glm::vec3> aim;
        for (const engine::Bounds& box : game.Obstacles()) {
            // The nearest point of its face toward the carrier: the hit is head-on.
            const glm::vec3 face(std::clamp(c.x, box.Min().x + 0.2f, box.Max().x - 0.2f), 0, box.Min().z);
            const glm::vec3 d = face - c;
            if (d.z < 0.5f || d.z > 12.f || std::abs(GameSession::HeadingOf(d)) > 45.f) continue;
            if (!aim || glm::length(d) < glm::length(*aim - c)) aim = face;
        }
        game.Steer(aim ? GameSession::HeadingOf(*aim - c) : 0.f);
    };
}

struct LossCase {
    const char* name;
    int level;
    std::uint32_t seed;
    float trackLength;
    Hand (*hand)();
    Gameplay::PlayerStateBase* Gameplay::PlayerStateMachine::*ending;
    double delay; // real seconds from the ending state to the failed level
};

class WholeLevelLossTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(WholeLevelLossTest, EndsInItsStateFailsAfterItsDelayAndRetriesTheSameLevel) {
    const LossCase& loss = GetParam();
    GameSession game(loss.level, loss.seed, loss.trackLength);
    ASSERT_EQ(game.Error(), "");
    LoadLog log(game);
    ASSERT_TRUE(game.ReachStartMenu());
    const int level = game.Model().Level;
    ASSERT_EQ(level, loss.level);
    game.TapToBegin();
    ASSERT_EQ(game.Model().State, GameState::Game);

    const Hand hand = loss.hand();
    std::optional<double> endingAt;
    const bool ended = game.RunUntil(
        [&] {
            if (game.Ended()) return true;
            if (!endingAt && game.InState(game.Machine().*loss.ending))
                endingAt = engine::Time::RealtimeSinceStartup();
            if (!endingAt) hand(game);
            return false;
        },
        60 * 60);
    ASSERT_TRUE(ended) << "no ending within a minute";
    ASSERT_TRUE(endingAt.has_value()) << "the run ended another way";
    EXPECT_TRUE(game.InState(game.Machine().*loss.ending)) << "the rider stays in its ending";
    EXPECT_EQ(game.Model().State, GameState::LevelFailed);
    const std::optional<StateChange> failed = game.LastChangeTo(GameState::LevelFailed);
    ASSERT_TRUE(failed);
    EXPECT_NEAR(failed->at - *endingAt, loss.delay, 1.5 / 60);
    EXPECT_EQ(game.Model().Level, level) << "a loss does not move on";

    // A tap once the moment has passed plays the same level again.
    game.Lift();
    game.Step(60);
    const glm::vec2 centre(game.Engine().ScreenWidth() * 0.5f, game.Engine().ScreenHeight() * 0.5f);
    game.Finger().PointerDown(centre);
    game.Step();
    game.Finger().PointerUp(centre);
    ASSERT_TRUE(game.ReachStartMenu());
    ASSERT_EQ(log.loads.size(), 2u);
    EXPECT_EQ(log.loads[1], log.loads[0]);
    EXPECT_EQ(game.Model().Level, level);
}

// The generator keeps the start clear of obstacles, so the fall-off case sets one in the way itself.
INSTANTIATE_TEST_SUITE_P(
    WholeLevel, WholeLevelLossTest,
    ::testing::Values(
        LossCase{"Drowning", 1, 1, 20, IntoTheWater, &Gameplay::PlayerStateMachine::drowningState, 0.5},
        LossCase{"Fall", 1, 1, 20, OntoTheFloor, &Gameplay::PlayerStateMachine::fallState, 0.3},
        LossCase{"FallOff", 1, 1, 30, IntoAnObstacle, &Gameplay::PlayerStateMachine::fallOffState, 1.0}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

} // namespace
