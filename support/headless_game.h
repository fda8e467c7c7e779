// The real game in this process, booted as `ridehop --headless` boots it: a fresh save directory, the
// fixed 1/60 s clock, a scripted finger and a seed, starting at a level index on the program's
// default screen. Tests and benchmarks drive it. The game's process-wide state is reset before the
// boot and again once the engine is gone.
#pragma once

#include "content/game_assets.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Scene;
class ScriptedInput;
} // namespace engine

namespace support {

class HeadlessGame {
public:
    // `trackLength`: metres of track for every generated level instead of its tuned length.
    HeadlessGame(int level, std::uint32_t seed, std::optional<float> trackLength = std::nullopt);
    virtual ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Empty when the game booted; the reason otherwise.
    const std::string& Error() const { return error_; }
    engine::Engine& Engine() { return *engine_; }
    engine::ScriptedInput& Finger() { return *finger_; }
    Models::GameModel& Model() { return assets_.gameModel; }
    const Models::GameModel& Model() const { return assets_.gameModel; }
    const std::vector<Kernel::SceneWrapper>& Catalogue() const { return assets_.levels; }

    void Step(int frames = 1);
    // Steps until `done` holds, at most `maxFrames`; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Whether the level on screen has been won or lost.
    bool Ended() const;

    // Called around the build of each level scene: just before it, and with the built scene (its
    // generator given the track length) before the scene's first frame. The boot scene asks for its
    // level at its own first frame, so hooks set right after the construction see the first level.
    std::function<void()> beforeLevelBuild;
    std::function<void(engine::Scene&)> afterLevelBuild;

private:
    // Removed after the engine, which may still save while it shuts down.
    struct SaveDirectory {
        SaveDirectory();
        ~SaveDirectory();
        std::filesystem::path path;
    };

    SaveDirectory saves_;
    Content::GameAssets assets_;
    std::string error_;
    engine::ScriptedInput* finger_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace support
