/*
 * Boots the game without a screen and measures how long its levels take to load. The constructor
 * seeds the random numbers, boots the engine and wraps each level scene's build function, so that
 * a load resets the flag, starts the clock and then subscribes to the generator. The caller steps
 * frames until the generator's event records the end time and the counts. An optional bot runs as
 * an engine system and keeps its own time and allocations for the latest frame.
 */
#include "bench/support/headless_game.h"

#include "app/autoplay_bot.h"
#include "bench/support/allocation_counter.h"
#include "content/game_boot.h"
#include "content/scene_list.h"
#include "core/game_controller.h"
#include "core/hyper_loader.h"
#include "core/singleton.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/input/scripted_input.h"
#include "world/level_generator.h"

#include <unistd.h>
#include <utility>

namespace bench_support {

namespace {
// The program's default window size: the bot taps where the screens are laid out for it.
constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr uint32_t kSeed = 1;
} // namespace

// Wraps the bot's work at the end of a frame. Both results are overwritten each time, not summed.
// The allocation counter is shared by the whole process, so allocations other threads make
// meanwhile are included.
class HeadlessGame::TimedBot final : public App::AutoplayBot {
public:
    using AutoplayBot::AutoplayBot;
    void EndOfFrame() override {
        const long allocationsBefore = AllocationCount();
        const auto start = WallClock::now();
        AutoplayBot::EndOfFrame();
        seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        allocations = AllocationCount() - allocationsBefore;
    }
    double seconds = 0;
    long allocations = 0;
};

// The process id keeps benchmarks running side by side apart. Anything left under the same name is
// deleted first, so the game starts without a save.
HeadlessGame::SaveDirectory::SaveDirectory()
    : path(std::filesystem::temp_directory_path() / ("ridehop-bench-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path);
    engine::Paths::SetPersistentDataPath(path.string());
}

HeadlessGame::SaveDirectory::~SaveDirectory() {
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

HeadlessGame::HeadlessGame(int level, std::optional<float> length) : length_(length) {
    engine::Random::InitState(kSeed);
    assets_.startLevel = level;
    auto input = std::make_unique<engine::ScriptedInput>();
    // The engine takes ownership of the input below, so the plain pointer for the bot is taken
    // first.
    finger_ = input.get();
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>(), std::move(input));
    engine_->SetScreenSize(kScreenWidth, kScreenHeight);
    error_ = Content::BootGame(*engine_, assets_, false);
    if (!error_.empty()) return;

    // The boot scene loads the first level in a later frame; each level scene is watched as it is built.
    engine::SceneRegistry& registry = engine_->Scenes().Registry();
    for (int i = 0; i < Content::kLevelSceneCount; ++i) {
        engine::SceneInfo info = *registry.Find(Content::kFirstLevelScene + i);
        // The original build function is moved into the new one before being replaced, and the
        // entry is then registered again.
        info.build = [this, build = std::move(info.build)](engine::Scene& scene) {
            // Cleared at each load, so a finished earlier level does not count as this one.
            generated_ = false;
            loadStartedGameTime_ = engine_->Time().unscaledTime;
            loadStarted_ = WallClock::now();
            build(scene);
            sceneBuildSeconds_ = std::chrono::duration<double>(WallClock::now() - loadStarted_).count();
            // Comes after the build, when the root objects exist, and after the build time has
            // been taken.
            WatchLevel(scene);
        };
        registry.Register(std::move(info));
    }
}

HeadlessGame::~HeadlessGame() {
    // The engine holds a plain pointer to the bot, so the bot is withdrawn while both exist. The
    // engine then goes before the assets it was booted with, and the global input lock and loader
    // are reset for the next game in this process.
    if (bot_) engine_->RemoveSystem(bot_.get());
    engine_.reset();
    Controllers::GameController::INPUT_LOCK = false;
    Kernel::Singleton<Kernel::HyperLoader>::Init();
}

void HeadlessGame::AddBot() {
    bot_ = std::make_unique<TimedBot>(*engine_, *finger_);
    engine_->AddSystem(bot_.get());
}

double HeadlessGame::BotSeconds() const {
    return bot_ ? bot_->seconds : 0;
}

long HeadlessGame::BotAllocations() const {
    return bot_ ? bot_->allocations : 0;
}

void HeadlessGame::WatchLevel(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        auto* generator = root->GetComponent<World::LevelGenerator>();
        if (!generator) continue;
        // The length is set before the generator has finished, and without an override its own
        // settings stay untouched.
        if (length_) {
            generator->overrideLevelLength = true;
            generator->levelLength = *length_;
        }
        generator->CompleteEvent.Subscribe(
            [this, generator] {
                generatedAt_ = WallClock::now();
                generated_ = true;
                carriers_ = generator->CarriersPlaced();
                tiles_ = generator->TilesPlaced();
            },
            this);
    }
}

// Runs no frame if the boot failed or a level is already generated.
bool HeadlessGame::RunUntilGenerated(int maxFrames) {
    for (int i = 0; i < maxFrames && error_.empty() && !generated_; ++i)
        engine_->Frame();
    return generated_;
}

bool HeadlessGame::Ended() const {
    return Model().State == Models::GameState::LevelCompleted ||
           Model().State == Models::GameState::LevelFailed;
}

} // namespace bench_support
