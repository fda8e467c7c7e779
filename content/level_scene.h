// A level scene: the world that the loader brings in under the boot scene. Its track, obstacles and
// carriers are laid out by the level generator at the level's first frame, from the level index and
// the tuning file; the catalogue's world of the scene picks the sky.
#pragma once

#include "content/game_assets.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
} // namespace engine
namespace World {
class LevelGenerator;
}

namespace Content {

struct WorldSky;

// What every level scene is made of, the test arena's too: the level's look under a root named after
// the scene, the coin flight to the counter, the user's rider (inactive until the level controller
// seats it on `startingCarrier` once the level is built), the generator that lays the track out of
// the track's pieces at the first frame, the level controller and the progress tracker.
struct LevelParts {
    engine::Camera* camera = nullptr;
    engine::GameObject* rider = nullptr;
    World::LevelGenerator* generator = nullptr; // its carriers, ramps and lengths still to be tuned
};
// `outfit`: the user rider's (RiderOutfits), else the skin chosen in the shop.
LevelParts BuildLevelParts(engine::Scene& scene, const WorldSky& sky, const engine::Template& startingCarrier,
                           const std::string& outfit);

// The tutorial's scene: a short, sparse level without obstacles.
constexpr int kTutorialLevelScene = 1;

// `assets.levels` is read at build time, for the world of the scene's build index.
void BuildLevelScene(engine::Scene& scene, const GameAssets& assets);

} // namespace Content
