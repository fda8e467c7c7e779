// Holds the level catalogue, turns the endless level counter into a level scene and loads it
// additively under the boot scene.
#pragma once

#include "core/scene_wrapper.h"
#include "core/singleton.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/sprite.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kernel {

class HyperLoader : public Singleton<HyperLoader> {
public:
    std::vector<SceneWrapper> Levels;
    std::vector<engine::ui::SpritePtr> WorldIcons; // one per world, indexed by the world number
    // Make sure to hit Update each time scene list is changed here or in build settings.
    std::optional<SceneWrapper> CurrentLevel;
    int DevLevel = 0;
    bool LoadDevLevel = false;
    bool AutoSaveOnUnload = true;
    bool InProcess = false;
    float ExtraDelay = 0;
    engine::Ref<engine::Scene> loadedLevelScene;
    int loadedLevel = 0;
    std::string bootScenePrefix = "Boot";

    // Raised when a level scene has loaded and become active: (level index, build index).
    engine::Event<int, int> LevelLoadedEvent;

    void LoadLevel(int level, std::function<void()> completion);
    engine::Routine LoadLevelCo(int level, std::function<void()> completion);
    void LoadLevelByIndex(int index);
    void Restart();
    engine::Routine LoadLevelByIx(int level);
    engine::Routine LoadBonusLevel(int world);

    std::optional<SceneWrapper> findSceneByLevelIx(int levelIx) const;
    int findNextWorldIx(int currentWorldIx) const;
    void UnloadActiveLevels();

    // Authoring: the catalogue file, data/levels.json.
    static std::string CatalogPath();
    void saveLevelList();
    void loadLevelList();

private:
    engine::Scene* ActivateLoaded(const std::shared_ptr<engine::AsyncOperation>& load);
};

} // namespace Kernel
