/*
 * Fills the scene registry with the boot scene, the arena and the numbered levels, each with a
 * builder callback. The callbacks hold `assets` by reference, so they see its values at the time a
 * scene is built.
 */
#include "content/scene_list.h"

#include "content/arena_scene.h"
#include "content/boot_scene.h"
#include "content/level_scene.h"

namespace Content {

void RegisterScenes(engine::SceneRegistry& registry, GameAssets& assets) {
    registry.Register({kBootScene, "Boot", "scenes/Boot",
                       [&assets](engine::Scene& scene) { BuildBootScene(scene, assets); }});
    registry.Register({kArenaScene, "Arena", "scenes/Arena",
                       [&assets](engine::Scene& scene) { BuildArenaScene(scene, assets.outfit); }});
    // Level names count from 1: i = 0 gives index 1 and "Level_1", i = 15 gives index 16 and
    // "Level_16", just below the arena's 17.
    for (int i = 0; i < kLevelSceneCount; ++i) {
        const int buildIndex = kFirstLevelScene + i;
        const std::string name = "Level_" + std::to_string(i + 1);
        registry.Register({buildIndex, name, "scenes/" + name,
                           [&assets](engine::Scene& scene) { BuildLevelScene(scene, assets); }});
    }
}

} // namespace Content
