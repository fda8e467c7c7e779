// The game's own generated levels, booted headless in this process as the program boots them:
// - BM_LevelLoad: a 300 m level, from the start of the level scene's build to its generator's
//   CompleteEvent (the tiles, the navigation mesh rebuild, the grid of carriers); the obstacles spawn
//   in the frame after and carve the mesh, which with_obstacles_ms includes. It is the first level of
//   the process: no navigation tile was built before;
// - BM_LevelLoadNext: the same load of a level as it follows the level before it, both at their tuned
//   lengths, so the navigation tiles of the track they share are reused; beside it the same level
//   loaded first in a process, and loaded again (a retry);
// - BM_LevelFrame: whole engine frames while the autoplay bot plays the level with the most carriers
//   of levels 1..30, as the median and 99th percentile over every frame of play, and the heap
//   allocations made in them;
// - BM_LevelPlaythrough: a level played by the bot from its load to its ending, in game seconds
//   (the unscaled 1/60 s frames a player would sit through) per wall second;
// - BM_LevelPeakMemory: the process's peak resident memory after those runs.
#include "bench/support/allocation_counter.h"
#include "bench/support/percentile.h"
#include "bench/support/timed_game.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>
#include <vector>

namespace {

using bench_support::Percentile;
using bench_support::TimedGame;

constexpr float kLoadLength = 300;
constexpr int kLastLevel = 30;
// Ten minutes of play: far longer than any level takes the bot.
constexpr int kMaxFramesOfPlay = 60 * 600;

// The level index among 1..30 whose generated level places the most carriers; the lowest on a tie.
int DensestLevel() {
    static const int densest = [] {
        int best = 1, most = -1;
        for (int level = 1; level <= kLastLevel; ++level) {
            TimedGame game(level);
            if (game.RunUntilGenerated() && game.Carriers() > most) {
                most = game.Carriers();
                best = level;
            }
        }
        return best;
    }();
    return densest;
}

double Seconds(TimedGame::WallClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_LevelLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    int carriers = 0, tiles = 0, obstacles = 0;
    size_t navTilesBuilt = 0;
    double cacheKb = 0;
    double settled = 0, sceneBuild = 0, navMesh = 0, navMeshWarm = 0;
    for (auto _ : state) {
        TimedGame game(level, kLoadLength);
        if (!game.RunUntilGenerated()) {
            state.SkipWithError(game.Error().empty() ? "the level was not generated" : game.Error().c_str());
            break;
        }
        state.SetIterationTime(game.LoadSeconds());
        sceneBuild += game.SceneBuildSeconds();
        navTilesBuilt = game.NavTilesBuilt();
        cacheKb =
            static_cast<double>(game.Engine().Service<engine::NavigationWorld>().TileCache().Bytes()) / 1024;
        // The generator's build, timed once more on the same sources, before any obstacle exists: with no
        // tile kept, as the load built it, and then with every tile kept from that build.
        if (auto* surface = game.Engine().FindObjectOfType<engine::NavMeshSurface>()) {
            game.Engine().Service<engine::NavigationWorld>().TileCache().Clear();
            auto start = TimedGame::WallClock::now();
            surface->BuildNavMesh();
            navMesh += Seconds(TimedGame::WallClock::now() - start);
            start = TimedGame::WallClock::now();
            surface->BuildNavMesh();
            navMeshWarm += Seconds(TimedGame::WallClock::now() - start);
        }
        // The obstacles spawn in the next frame, after the mesh is built, and carve their holes.
        const auto start = TimedGame::WallClock::now();
        game.Engine().Frame();
        settled += game.LoadSeconds() + Seconds(TimedGame::WallClock::now() - start);
        carriers = game.Carriers();
        tiles = game.Tiles();
        obstacles = static_cast<int>(game.Engine().FindGameObjectsWithTag("Obstacle").size());
    }
    state.counters["level"] = level;
    state.counters["length_m"] = kLoadLength;
    state.counters["tiles"] = tiles;
    state.counters["obstacles"] = obstacles;
    state.counters["carriers"] = carriers;
    state.counters["nav_tiles_built"] = static_cast<double>(navTilesBuilt);
    state.counters["tile_cache_kb"] = cacheKb;
    const double perRun = 1000.0 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["with_obstacles_ms"] = settled * perRun;
    state.counters["scene_build_ms"] = sceneBuild * perRun;
    state.counters["nav_mesh_ms"] = navMesh * perRun;
    state.counters["nav_mesh_kept_ms"] = navMeshWarm * perRun;
}
// Every level index: the first packs the most carriers into a metre, the last the most obstacles.
BENCHMARK(BM_LevelLoad)
    ->DenseRange(1, kLastLevel)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_LevelLoadNext(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double first = 0, again = 0;
    size_t reused = 0, built = 0, builtAgain = 0;
    int carriers = 0;
    for (auto _ : state) {
        {
            TimedGame alone(level);
            if (!alone.RunUntilGenerated()) {
                state.SkipWithError("the level was not generated");
                break;
            }
            first += alone.LoadSeconds();
        }
        TimedGame game(level - 1);
        if (!game.RunUntilGenerated()) {
            state.SkipWithError("the level before was not generated");
            break;
        }
        if (!game.LoadFollowingLevel(true)) {
            state.SkipWithError("the next level was not generated");
            break;
        }
        state.SetIterationTime(game.LoadSeconds());
        reused += game.NavTilesReused();
        built += game.NavTilesBuilt();
        carriers = game.Carriers();
        if (!game.LoadFollowingLevel(false)) {
            state.SkipWithError("the level was not generated again");
            break;
        }
        again += game.LoadSeconds();
        builtAgain += game.NavTilesBuilt();
    }
    const double runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["level"] = level;
    state.counters["carriers"] = carriers;
    state.counters["first_in_process_ms"] = first * 1000.0 / runs;
    state.counters["again_ms"] = again * 1000.0 / runs;
    state.counters["nav_tiles_reused"] = static_cast<double>(reused) / runs;
    state.counters["nav_tiles_built"] = static_cast<double>(built) / runs;
    state.counters["again_nav_tiles_built"] = static_cast<double>(builtAgain) / runs;
}
BENCHMARK(BM_LevelLoadNext)
    ->DenseRange(1, kLastLevel)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
    const int level = DensestLevel();
    std::vector<double> frameMs, botMs, restMs;
    int carriers = 0, completed = 0;
    long allocations = 0, framesAllocating = 0, botAllocations = 0;
    for (auto _ : state) {
        TimedGame game(level);
        game.AddBot();
        if (!game.RunUntilGenerated()) {
            state.SkipWithError("the level was not generated");
            break;
        }
        carriers = game.Carriers();
        engine::Engine& engine = game.Engine();
        for (int i = 0; i < kMaxFramesOfPlay && game.Model().State != Models::GameState::Game; ++i)
            engine.Frame();
        double played = 0;
        for (int i = 0; i < kMaxFramesOfPlay && game.Model().State == Models::GameState::Game; ++i) {
            const long allocationsBefore = bench_support::AllocationCount();
            const auto start = TimedGame::WallClock::now();
            bench_support::TraceAllocations(true);
            engine.Frame();
            bench_support::TraceAllocations(false);
            const double seconds = Seconds(TimedGame::WallClock::now() - start);
            // The game's own, the bot's decisions apart.
            const long allocated =
                bench_support::AllocationCount() - allocationsBefore - game.BotAllocations();
            allocations += allocated;
            botAllocations += game.BotAllocations();
            framesAllocating += allocated > 0;
            frameMs.push_back(seconds * 1000.0);
            botMs.push_back(game.BotSeconds() * 1000.0);
            restMs.push_back(frameMs.back() - botMs.back());
            played += seconds;
        }
        if (!game.Ended()) {
            state.SkipWithError("the bot reached no ending");
            break;
        }
        completed += game.Model().State == Models::GameState::LevelCompleted;
        state.SetIterationTime(played);
    }
    state.counters["level"] = level;
    state.counters["carriers"] = carriers;
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["completed"] = completed;
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["max_ms"] = Percentile(frameMs, 1.0);
    // Where the time goes: the bot's decisions, and the game's frame without them.
    state.counters["bot_median_ms"] = Percentile(botMs, 0.5);
    state.counters["bot_p99_ms"] = Percentile(botMs, 0.99);
    state.counters["game_median_ms"] = Percentile(restMs, 0.5);
    state.counters["game_p99_ms"] = Percentile(restMs, 0.99);
    // Heap allocations in those frames: the game's, the share of frames that made any, and the bot's.
    const double frames = static_cast<double>(std::max<size_t>(frameMs.size(), 1));
    state.counters["game_allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["game_frames_allocating"] = static_cast<double>(framesAllocating) / frames;
    state.counters["bot_allocs_per_frame"] = static_cast<double>(botAllocations) / frames;
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LevelPlaythrough(benchmark::State& state) {
    const int level = DensestLevel();
    double gameSeconds = 0, wallSeconds = 0;
    int completed = 0;
    for (auto _ : state) {
        TimedGame game(level);
        game.AddBot();
        engine::Engine& engine = game.Engine();
        if (!game.RunUntilGenerated()) {
            state.SkipWithError("the level was not generated");
            break;
        }
        for (int i = 0; i < kMaxFramesOfPlay && !game.Ended(); ++i)
            engine.Frame();
        if (!game.Ended()) {
            state.SkipWithError("the bot reached no ending");
            break;
        }
        const double wall = Seconds(TimedGame::WallClock::now() - game.LoadStarted());
        gameSeconds += engine.Time().unscaledTime - game.LoadStartedGameTime();
        wallSeconds += wall;
        completed += game.Model().State == Models::GameState::LevelCompleted;
        state.SetIterationTime(wall);
    }
    state.counters["level"] = level;
    state.counters["completed"] = completed;
    state.counters["game_s"] = gameSeconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_LevelPlaythrough)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LevelPeakMemory(benchmark::State& state) {
    rusage usage{};
    for (auto _ : state) {
        getrusage(RUSAGE_SELF, &usage);
        benchmark::DoNotOptimize(usage);
    }
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}
BENCHMARK(BM_LevelPeakMemory)->Iterations(1);

} // namespace
