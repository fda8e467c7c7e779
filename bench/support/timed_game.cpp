/*
 * Adds load and bot timing to the headless game through the two hooks around a level scene's
 * build. The first hook resets the state and notes the clocks and the tile cache's counters; the
 * second takes the build time and subscribes to the generator. The generator's event then closes
 * the measurement, and stepping frames until it fires is how callers wait for a load.
 */
#include "bench/support/timed_game.h"

#include "app/autoplay_bot.h"
#include "bench/support/allocation_counter.h"
#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"
#include "world/level_generator.h"

namespace bench_support {

namespace {

const engine::NavMeshTileCache& TileCache(engine::Engine& engine) {
    return engine.Service<engine::NavigationWorld>().TileCache();
}

} // namespace

class TimedGame::TimedBot final : public App::AutoplayBot {
public:
    using AutoplayBot::AutoplayBot;
    void EndOfFrame() override {
        const long allocationsBefore = AllocationCount();
        const auto start = WallClock::now();
        // The bot's allocations are counted apart and left out of the trace.
        const bool tracing = TracingAllocations();
        // Pausing the trace does not pause the count, so the bot's allocations still reach the
        // difference below. The earlier setting is put back afterwards.
        TraceAllocations(false);
        AutoplayBot::EndOfFrame();
        TraceAllocations(tracing);
        seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        allocations = AllocationCount() - allocationsBefore;
    }
    double seconds = 0;
    long allocations = 0;
};

TimedGame::TimedGame(int level, std::optional<float> length) : HeadlessGame(level, 1, length) {
    beforeLevelBuild = [this] {
        generated_ = false;
        loadStartedGameTime_ = Engine().Time().unscaledTime;
        loadStarted_ = WallClock::now();
        // The cache's counters keep running across loads, so the values at the start are
        // subtracted at the end: 120 hits before and 150 after mean 30 tiles reused.
        cacheHitsAtStart_ = TileCache(Engine()).Hits();
        cacheMissesAtStart_ = TileCache(Engine()).Misses();
    };
    afterLevelBuild = [this](engine::Scene& scene) {
        sceneBuildSeconds_ = std::chrono::duration<double>(WallClock::now() - loadStarted_).count();
        WatchLevel(scene);
    };
}

TimedGame::~TimedGame() {
    // bot_ is destroyed before the base class, so the engine has to let go of it here.
    if (bot_) Engine().RemoveSystem(bot_.get());
}

void TimedGame::AddBot() {
    bot_ = std::make_unique<TimedBot>(Engine(), Finger());
    Engine().AddSystem(bot_.get());
}

double TimedGame::BotSeconds() const {
    return bot_ ? bot_->seconds : 0;
}

long TimedGame::BotAllocations() const {
    return bot_ ? bot_->allocations : 0;
}

void TimedGame::WatchLevel(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (auto* generator = root->GetComponent<World::LevelGenerator>())
            generator->CompleteEvent.Subscribe(
                [this, generator] {
                    generatedAt_ = WallClock::now();
                    generated_ = true;
                    carriers_ = generator->CarriersPlaced();
                    tiles_ = generator->TilesPlaced();
                    navTilesReused_ = TileCache(Engine()).Hits() - cacheHitsAtStart_;
                    navTilesBuilt_ = TileCache(Engine()).Misses() - cacheMissesAtStart_;
                },
                this);
}

bool TimedGame::RunUntilGenerated(int maxFrames) {
    for (int i = 0; i < maxFrames && Error().empty() && !generated_; ++i)
        Engine().Frame();
    return generated_;
}

// Waits for up to 600 frames while the game is still loading, then asks the controller for the
// next level or a retry. Returns false if there is no controller or no level was generated before.
bool TimedGame::LoadFollowingLevel(bool next) {
    // The level-end screens come after the start menu the load ends in.
    for (int i = 0; i < 600 && Model().State == Models::GameState::Loading; ++i)
        Engine().Frame();
    auto* controller = Engine().FindObjectOfType<Controllers::GameController>();
    if (!controller || !generated_) return false;
    // Cleared here as well as in the hook, because the new scene may start to build some frames
    // later. With the old value left in place, RunUntilGenerated would return true at once without
    // stepping.
    generated_ = false;
    if (next) {
        // The model's level is raised first, so that the controller loads with the new number.
        Model().IncreaseLevel();
        controller->NextLevel(false);
    } else {
        controller->RestartLevel(false);
    }
    return RunUntilGenerated();
}

} // namespace bench_support
