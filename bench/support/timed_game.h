// The headless game with the level benchmarks' clocks: it times the level scene's load, from the start
// of the scene's build to its generator's CompleteEvent (tiles, obstacles, the navigation mesh and the
// grid of carriers), and the autoplay bot's share of each frame.
#pragma once

#include "support/headless_game.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

namespace bench_support {

class TimedGame : public support::HeadlessGame {
public:
    using WallClock = std::chrono::steady_clock;

    // Seed 1, as `ridehop --headless` plays without --seed. `length`: metres of track for every
    // generated level instead of the tuned length.
    explicit TimedGame(int level, std::optional<float> length = std::nullopt);
    ~TimedGame() override;

    // The autoplay bot on the scripted finger, as --autoplay runs it.
    void AddBot();
    // Wall time the bot took to decide in the latest frame, part of that frame's time, and the heap
    // allocations it made then.
    double BotSeconds() const;
    long BotAllocations() const;

    // Steps until the level is generated or `maxFrames` have run; whether it was generated.
    bool RunUntilGenerated(int maxFrames = 600);
    // Once the level is generated: loads the next level, as the level-end screen does once a level is
    // won, or the same one again (a retry), and steps until it is generated; whether it was.
    bool LoadFollowingLevel(bool next);

    // Of the latest level scene load.
    WallClock::time_point LoadStarted() const { return loadStarted_; }
    double LoadSeconds() const { return std::chrono::duration<double>(generatedAt_ - loadStarted_).count(); }
    // The game's unscaled clock when the level scene started to build.
    double LoadStartedGameTime() const { return loadStartedGameTime_; }
    // The part of the load spent building the level scene's objects, before the generator runs.
    double SceneBuildSeconds() const { return sceneBuildSeconds_; }
    int Carriers() const { return carriers_; }
    int Tiles() const { return tiles_; }
    // Navigation tiles the load took from the tile cache, and those it voxelised.
    size_t NavTilesReused() const { return navTilesReused_; }
    size_t NavTilesBuilt() const { return navTilesBuilt_; }

private:
    class TimedBot;

    void WatchLevel(engine::Scene& scene);

    std::unique_ptr<TimedBot> bot_;
    bool generated_ = false;
    WallClock::time_point loadStarted_, generatedAt_;
    double loadStartedGameTime_ = 0, sceneBuildSeconds_ = 0;
    int carriers_ = 0, tiles_ = 0;
    size_t cacheHitsAtStart_ = 0, cacheMissesAtStart_ = 0;
    size_t navTilesReused_ = 0, navTilesBuilt_ = 0;
};

} // namespace bench_support
