/*
 * Loads level scenes as routines spread over several frames and keeps the catalogue they are
 * chosen from. A load flushes pending saves, unloads the scenes that are not boot scenes, waits
 * for the new scene, makes it active and then raises LevelLoadedEvent. InProcess stays true from
 * the start of a load until three frames after the event. LoadLevelCo goes through the level
 * cycle, while LoadLevelByIx takes a build index directly.
 */
#include "core/hyper_loader.h"

#include "core/json_helper.h"
#include "core/save_file.h"
#include "core/save_writer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Kernel {

namespace {

// The sort is stable, so entries with the same order keep their catalogue sequence and a level
// index gives the same scene each time.
std::vector<SceneWrapper> SortedByOrder(std::vector<SceneWrapper> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SceneWrapper& a, const SceneWrapper& b) { return a.order < b.order; });
    return entries;
}

} // namespace

// Returns before the level is loaded; the rest happens over later frames, and `completion` reports
// the end.
void HyperLoader::LoadLevel(int level, std::function<void()> completion) {
    StartRoutine(LoadLevelCo(level, std::move(completion)));
}

void HyperLoader::LoadLevelByIndex(int index) {
    StartRoutine(LoadLevelCo(index, nullptr));
}

void HyperLoader::Restart() {
    StartRoutine(LoadLevelCo(loadedLevel, nullptr));
}

engine::Scene* HyperLoader::ActivateLoaded(const std::shared_ptr<engine::AsyncOperation>& load) {
    // Every level starts at the normal pace, whatever slow motion or freeze the last one was left in.
    engine::Time::SetTimeScale(1);
    // The scene may be gone by now; then the active scene and loadedLevelScene stay as they were.
    engine::Scene* scene = load->scene.Get();
    if (!scene) return nullptr;
    engine::Engine::Current().Scenes().SetActiveScene(scene);
    loadedLevelScene = engine::Ref<engine::Scene>(scene);
    return scene;
}

// `completion` may be empty. It is not called when the catalogue has no entry to load.
engine::Routine HyperLoader::LoadLevelCo(int level, std::function<void()> completion) {
    InProcess = true;
    co_await engine::EndOfFrame{};
    // What the last level saved is on the disk before the next one begins.
    SaveWriter::Shared().Flush();

    std::optional<SceneWrapper> entry = findSceneByLevelIx(level);
    // With entries in the cycle, only a negative index gets here without a match: -1 falls back to
    // level 0. With an empty cycle the second lookup fails too, and the error below ends the load.
    if (!entry && level != 0 && (entry = findSceneByLevelIx(0))) {
        engine::Log::Warning("level index " + std::to_string(level) +
                             " is not a level; level 0 is loaded instead");
        level = 0;
    }
    loadedLevel = level;
    if (!entry) {
        engine::Log::Error("the level catalogue has no entry in the cycle; level " + std::to_string(level) +
                           " cannot be loaded");
        // Cleared on this early exit too, or the loader would look busy for good.
        InProcess = false;
        co_return;
    }
    UnloadActiveLevels();
    auto load = engine::Engine::Current().Scenes().LoadSceneAsync(entry->ix);
    co_await load;

    ActivateLoaded(load);
    CurrentLevel = entry;
    LevelLoadedEvent.Raise(level, entry->ix);
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    // Cleared one frame before `completion` runs, so a completion that checks InProcess or starts
    // another load finds this one finished.
    InProcess = false;
    co_await engine::EndOfFrame{};
    if (completion) completion();
}

engine::Routine HyperLoader::LoadLevelByIx(int level) {
    InProcess = true;
    SaveWriter::Shared().Flush();
    loadedLevel = level;
    UnloadActiveLevels();
    auto load = engine::Engine::Current().Scenes().LoadSceneAsync(level);
    co_await load;

    ActivateLoaded(load);
    // Emptied first, so a scene that is not in the catalogue leaves no stale entry from the level
    // before.
    CurrentLevel.reset();
    for (const SceneWrapper& e : Levels)
        if (e.ix == level) {
            CurrentLevel = e;
            break;
        }
    LevelLoadedEvent.Raise(level, level);
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    InProcess = false;
    co_await engine::EndOfFrame{};
}

engine::Routine HyperLoader::LoadBonusLevel(int world) {
    for (const SceneWrapper& e : Levels)
        if (e.bonus && e.world == world) {
            // Waits for the whole load, then leaves the routine, so only the first bonus entry of
            // the world is loaded.
            co_await LoadLevelByIx(e.ix);
            co_return;
        }
    engine::Log::Error("the level catalogue has no bonus level for world " + std::to_string(world));
}

std::optional<SceneWrapper> HyperLoader::findSceneByLevelIx(int levelIx) const {
    std::vector<SceneWrapper> cycle;
    std::copy_if(Levels.begin(), Levels.end(), std::back_inserter(cycle),
                 [](const SceneWrapper& e) { return e.cycle; });
    cycle = SortedByOrder(std::move(cycle));
    // An empty cycle has to stop here, since the remainder below would divide by zero.
    if (cycle.empty() || levelIx < 0) return std::nullopt;
    const std::vector<SceneWrapper> all = SortedByOrder(Levels);
    if (levelIx < static_cast<int>(cycle.size())) return all[levelIx];
    // Past the first round the index wraps over the cycle entries: with 5 of them, index 12 gives
    // entry 2.
    return cycle[levelIx % cycle.size()];
}

// Collects the distinct worlds of the cycle in ascending order and steps to the next, wrapping at
// the end. With worlds 1, 2 and 4, world 2 leads to 4 and 4 leads to 1. A world not in the list,
// such as 3, takes position -1 and so leads to the first, 1.
int HyperLoader::findNextWorldIx(int currentWorldIx) const {
    std::vector<int> worlds;
    for (const SceneWrapper& e : Levels)
        if (e.cycle && std::find(worlds.begin(), worlds.end(), e.world) == worlds.end())
            worlds.push_back(e.world);
    std::sort(worlds.begin(), worlds.end());
    if (worlds.empty()) return currentWorldIx;
    const auto it = std::find(worlds.begin(), worlds.end(), currentWorldIx);
    const int i = it == worlds.end() ? -1 : static_cast<int>(it - worlds.begin());
    return worlds[(i + 1) % worlds.size()];
}

void HyperLoader::UnloadActiveLevels() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        engine::Scene* scene = scenes.GetSceneAt(i);
        // The text is looked for anywhere in the path, not just at its start, so a scene inside a
        // folder named Boot is kept as well.
        if (scene->Path().find(bootScenePrefix) == std::string::npos) scenes.UnloadSceneAsync(scene);
    }
}

std::string HyperLoader::CatalogPath() {
    return engine::Paths::Join(engine::Paths::DataPath(), "levels.json");
}

void HyperLoader::saveLevelList() {
    const std::string path = CatalogPath();
    std::string error;
    if (!SaveFile::WriteAtomically(path, JsonHelper::ToJson(Levels, true), error))
        engine::Log::Error("cannot write the level catalogue " + path + ": " + error);
}

void HyperLoader::loadLevelList() {
    const std::string path = CatalogPath();
    // A missing file is not an error: the list already in memory stays in use.
    if (!std::filesystem::exists(path)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("cannot read the level catalogue " + path);
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // FromJson throws before the assignment happens, so a malformed file cannot leave Levels
        // half filled.
        Levels = JsonHelper::FromJson<SceneWrapper>(text.str());
    } catch (const JsonHelper::FormatError& e) {
        engine::Log::Error("the level catalogue " + path + " cannot be read (" + std::string(e.what()) +
                           "); the list stays as it was");
        return;
    }
    // Position in the file decides the order, and any order value stored there is overwritten: the
    // third entry gets 2.
    for (size_t i = 0; i < Levels.size(); ++i)
        Levels[i].order = static_cast<int>(i);
}

} // namespace Kernel
