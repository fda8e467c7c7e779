// The real game in this process, booted as the program boots it with --headless: a fresh save
// directory, the fixed 1/60 s clock, a scripted finger and a fixed seed, starting at a level index.
// It times the level scene's load, from the start of the scene's build to its generator's
// CompleteEvent (tiles, obstacles, the navigation mesh and the grid of carriers).
#pragma once

#include "content/game_assets.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Scene;
class ScriptedInput;
} // namespace engine

namespace bench_support {

class HeadlessGame {
public:
    using WallClock = std::chrono::steady_clock;

    // `length`: metres of track for every generated level instead of the tuned length.
    explicit HeadlessGame(int level, std::optional<float> length = std::nullopt);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Empty when the game booted; the reason otherwise.
    const std::string& Error() const { return error_; }
    engine::Engine& Engine() { return *engine_; }
    const Models::GameModel& Model() const { return assets_.gameModel; }

    // The autoplay bot on the scripted finger, as --autoplay runs it.
    void AddBot();
    // Wall time the bot took to decide in the latest frame, part of that frame's time, and the heap
    // allocations it made then.
    double BotSeconds() const;
    long BotAllocations() const;

    // Steps until the level is generated or `maxFrames` have run; whether it was generated.
    bool RunUntilGenerated(int maxFrames = 600);
    bool Ended() const;

    // Of the latest level scene load.
    WallClock::time_point LoadStarted() const { return loadStarted_; }
    double LoadSeconds() const { return std::chrono::duration<double>(generatedAt_ - loadStarted_).count(); }
    // The game's unscaled clock when the level scene started to build.
    double LoadStartedGameTime() const { return loadStartedGameTime_; }
    // The part of the load spent building the level scene's objects, before the generator runs.
    double SceneBuildSeconds() const { return sceneBuildSeconds_; }
    int Carriers() const { return carriers_; }
    int Tiles() const { return tiles_; }

private:
    // Removed after the engine, which may still save while it shuts down.
    struct SaveDirectory {
        SaveDirectory();
        ~SaveDirectory();
        std::filesystem::path path;
    };

    class TimedBot;

    void WatchLevel(engine::Scene& scene);

    SaveDirectory saves_;
    Content::GameAssets assets_;
    std::optional<float> length_;
    std::string error_;
    engine::ScriptedInput* finger_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<TimedBot> bot_;
    bool generated_ = false;
    WallClock::time_point loadStarted_, generatedAt_;
    double loadStartedGameTime_ = 0, sceneBuildSeconds_ = 0;
    int carriers_ = 0, tiles_ = 0;
};

} // namespace bench_support
