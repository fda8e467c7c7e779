/*
 * Puts a whole game session under the caller's control, frame by frame. Construction claims a save
 * directory, boots the engine, then wraps the build function of each level scene so that hooks and
 * a track length can be slipped in. Step and RunUntil then advance the engine, and state is read
 * back from the model held in the assets.
 */
#include "support/headless_game.h"

#include "content/game_boot.h"
#include "content/scene_list.h"
#include "core/process_state.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/input/scripted_input.h"
#include "world/level_generator.h"

#include <unistd.h>
#include <utility>

namespace support {

HeadlessGame::SaveDirectory::SaveDirectory() {
    static int made = 0;
    path = std::filesystem::temp_directory_path() /
           ("ridehop-game-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    // A directory left by an earlier process with the same pid would otherwise hand its saves to
    // this game.
    std::filesystem::remove_all(path);
    engine::Paths::SetPersistentDataPath(path.string());
}

HeadlessGame::SaveDirectory::~SaveDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

HeadlessGame::HeadlessGame(int level, std::uint32_t seed, std::optional<float> trackLength) {
    Kernel::ResetProcessState();
    engine::Random::InitState(seed);
    assets_.startLevel = level;
    auto input = std::make_unique<engine::ScriptedInput>();
    // The raw pointer is taken before ownership moves to the engine, so it is valid only while the
    // engine lives.
    finger_ = input.get();
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>(), std::move(input));
    error_ = Content::BootGame(*engine_, assets_, false);
    if (!error_.empty()) return;

    engine::SceneRegistry& registry = engine_->Scenes().Registry();
    for (int i = 0; i < Content::kLevelSceneCount; ++i) {
        engine::SceneInfo info = *registry.Find(Content::kFirstLevelScene + i);
        // The hooks are read through `this` when a scene is built, not when it is registered.
        info.build = [this, build = std::move(info.build), trackLength](engine::Scene& scene) {
            if (beforeLevelBuild) beforeLevelBuild();
            build(scene);
            if (trackLength)
                for (engine::GameObject* root : scene.GetRootGameObjects())
                    if (auto* generator = root->GetComponent<World::LevelGenerator>()) {
                        generator->overrideLevelLength = true;
                        generator->levelLength = *trackLength;
                    }
            if (afterLevelBuild) afterLevelBuild(scene);
        };
        registry.Register(std::move(info));
    }
}

HeadlessGame::~HeadlessGame() {
    engine_.reset();
    Kernel::ResetProcessState();
}

void HeadlessGame::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->Frame();
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame and once after the last, so a limit of 0 still
    // tests it once.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_->Frame();
    }
    return done();
}

bool HeadlessGame::Ended() const {
    return Model().State == Models::GameState::LevelCompleted ||
           Model().State == Models::GameState::LevelFailed;
}

} // namespace support
