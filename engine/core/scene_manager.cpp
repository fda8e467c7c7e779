/*
 * Builds scenes from registered builders, unloads them and keeps one of them active. Asynchronous
 * requests queue up with the frame they were made in; Advance carries them out in a later frame
 * through the same BuildScene and UnloadNow that the immediate paths use. New objects find their
 * scene through CreationScene, which depends on the scene under construction and then on the
 * active one. The persistent scene is held apart from the list, so ordinary unloading passes it
 * by.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

void SceneRegistry::Register(SceneInfo info) {
    // Registering an index again replaces its earlier entry.
    scenes_[info.buildIndex] = std::move(info);
}

const SceneInfo* SceneRegistry::Find(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? nullptr : &it->second;
}

SceneManager::~SceneManager() = default;

void SceneManager::UnloadAll() {
    // Dropped requests never become done and never raise `completed`.
    pending_.clear();
    while (!scenes_.empty())
        UnloadNow(scenes_.front().get());
    if (persistent_) {
        for (GameObject* root : persistent_->GetRootGameObjects())
            engine_.DestroyNow(*root);
        persistent_.reset();
    }
}

// The index is looked up only when the request runs. An unknown one is logged then, and the
// operation still completes, with an empty `scene`.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({Pending::Kind::Load, buildIndex, {}, op, engine_.Time().frameCount});
    return op;
}

// A null scene still yields an operation that completes, having unloaded nothing.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (scene) scene->unloading_ = true;
    pending_.push_back({Pending::Kind::Unload, -1, Ref<Scene>(scene), op, engine_.Time().frameCount});
    return op;
}

Scene* SceneManager::LoadScene(int buildIndex) {
    const SceneInfo* info = registry_.Find(buildIndex);
    if (!info) {
        Log::Error("no scene is registered for build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return BuildScene(*info);
}

Scene* SceneManager::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, name, -1));
    Scene* scene = scenes_.back().get();
    scene->loaded_ = true;
    if (!active_) SetActiveScene(scene);
    return scene;
}

// While the builder runs, `building_` directs new objects into this scene; the previous value is
// put back so that a build inside another build works. `loaded_` must be set before
// SetActiveScene, which refuses a scene that is not loaded.
Scene* SceneManager::BuildScene(const SceneInfo& info) {
    scenes_.push_back(std::make_unique<Scene>(info.name, info.path, info.buildIndex));
    Scene* scene = scenes_.back().get();
    const bool first = !active_;
    Scene* previousBuilding = building_;
    building_ = scene;
    engine_.BeginConstruction();
    if (info.build) info.build(*scene);
    building_ = previousBuilding;
    scene->loaded_ = true;
    if (first) SetActiveScene(scene);
    engine_.EndConstruction();
    return scene;
}

// Fails for a null or unloaded scene. Setting the active scene again succeeds without an event.
// The new value is stored before the event, so listeners already see it in GetActiveScene.
bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_) return false;
    Scene* previous = active_.Get();
    if (previous == scene) return true;
    active_ = Ref<Scene>(scene);
    activeSceneChanged.Raise(previous, scene);
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(scenes_.size() + 1);
    for (const auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

int SceneManager::SceneCount() const {
    return static_cast<int>(
        std::count_if(scenes_.begin(), scenes_.end(), [](const auto& s) { return s->loaded_; }));
}

// Counts loaded scenes only. With A loaded, B still building and C loaded, index 1 gives C. A
// negative or too large index gives null.
Scene* SceneManager::GetSceneAt(int index) const {
    for (const auto& s : scenes_) {
        if (!s->loaded_) continue;
        if (index-- == 0) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s->loaded_ && s->BuildIndex() == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneManager::PersistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", "DontDestroyOnLoad", -1);
        persistent_->loaded_ = true;
    }
    return persistent_.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only roots are owned by a scene's list, so a child is detached from its parent before it is
    // looked up there.
    if (object->transform().Parent()) object->transform().SetParent(nullptr, true);
    Scene* from = object->scene_;
    Scene* to = PersistentScene();
    if (from == to || !from) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [&](const auto& p) { return p.get() == object; });
    if (it == from->roots_.end()) return;
    // Ownership moves first, so the erase removes an empty pointer and destroys nothing. The early
    // return for equal scenes also keeps `it` valid here, as the push goes into another vector.
    to->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    // Every object stores its own scene, so the whole hierarchy is updated and not just the root.
    object->ForEachInHierarchy([to](GameObject& go) { go.scene_ = to; });
}

// Never returns null: with nothing being built and no active scene it creates one, which becomes
// active.
Scene* SceneManager::CreationScene() {
    if (building_) return building_;
    if (Scene* active = active_.Get()) return active;
    return CreateScene("Untitled");
}

// The objects are destroyed while the scene is still listed and loaded. Only then does it leave
// the list, and the first loaded scene remaining, or null, takes over if it was active.
void SceneManager::UnloadNow(Scene* scene) {
    for (GameObject* root : scene->GetRootGameObjects())
        engine_.QueueDestroy(*root);
    engine_.RunDeferredDestruction();
    scene->loaded_ = false;
    const bool wasActive = active_.Get() == scene;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == scene; });
    // Keeps the scene object alive until this method returns, so the listeners below receive a
    // valid pointer.
    std::unique_ptr<Scene> doomed;
    if (it != scenes_.end()) {
        doomed = std::move(*it);
        scenes_.erase(it);
    }
    if (wasActive) {
        Scene* next = nullptr;
        for (const auto& s : scenes_)
            if (s->loaded_) {
                next = s.get();
                break;
            }
        // Listeners learn which scene went, whether or not another one takes over.
        active_ = Ref<Scene>(next);
        activeSceneChanged.Raise(scene, next);
    }
}

// A request made in frame 10 runs at the earliest in Advance(11). Due entries are moved out first
// because builders and listeners may add requests, which would invalidate iterators into
// `pending_`.
void SceneManager::Advance(uint64_t frame) {
    if (pending_.empty()) return;
    // Operations asked for during this pass wait for the next frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->requestFrame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else
            ++it;
    }
    for (Pending& p : due) {
        if (p.kind == Pending::Kind::Load) {
            const SceneInfo* info = registry_.Find(p.buildIndex);
            if (!info)
                Log::Error("no scene is registered for build index " + std::to_string(p.buildIndex));
            else
                p.op->scene = Ref<Scene>(BuildScene(*info));
        } else if (Scene* scene = p.scene.Get()) {
            UnloadNow(scene);
        }
        // Reached after a failed load too, so a routine waiting on the operation is never left
        // hanging. `done` is set before listeners are told.
        p.op->progress = 1.f;
        p.op->done = true;
        p.op->completed.Raise();
    }
}

} // namespace engine
