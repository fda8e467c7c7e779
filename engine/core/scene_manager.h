// Loads scenes additively by build index, unloads them, and tracks the active scene.
#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// What a build index stands for: its name, its asset path and the builder of its content.
struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::string path;
    std::function<void(Scene&)> build;
};

class SceneRegistry {
public:
    void Register(SceneInfo info);
    const SceneInfo* Find(int buildIndex) const;
    int Count() const { return static_cast<int>(scenes_.size()); }
    void Clear() { scenes_.clear(); }

private:
    std::map<int, SceneInfo> scenes_;
};

// A scene load or unload in flight; done in a later frame than it was asked for.
class AsyncOperation : public Waitable {
public:
    bool IsDone() const override { return done; }
    bool done = false;
    float progress = 0;
    Ref<Scene> scene;
    Event<> completed;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    SceneRegistry& Registry() { return registry_; }

    // Additive loads; the scene's objects are built and awakened when the operation completes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    // Loads at once; for the boot scene and tests.
    Scene* LoadScene(int buildIndex);
    // An empty scene that is not in the registry.
    Scene* CreateScene(const std::string& name);

    Scene* GetActiveScene() const { return active_.Get(); }
    bool SetActiveScene(Scene* scene);
    // (previous, next)
    Event<Scene*, Scene*> activeSceneChanged;

    // Loaded scenes in load order; the persistent scene, once it exists, comes last. Searches use this.
    std::vector<Scene*> LoadedScenes() const;
    // The same without gathering them: `visit(Scene&)` until it returns false.
    template <class Visit> void ForEachLoaded(Visit&& visit) const {
        for (const auto& scene : scenes_)
            if (scene->IsLoaded() && !visit(*scene)) return;
        if (persistent_) visit(*persistent_);
    }
    // The loaded scenes without the persistent one, in load order.
    int SceneCount() const;
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;

    // Moves a root object into the scene that survives every load.
    void DontDestroyOnLoad(GameObject* object);
    Scene* PersistentScene();

    // Scene the next created object belongs to: the one being built, else the active scene.
    Scene* CreationScene();

    // Runs the operations asked for before this frame.
    void Advance(uint64_t frame);
    bool HasPendingOperations() const { return !pending_.empty(); }
    // Destroys every scene, the persistent one included; the engine calls it when it shuts down.
    void UnloadAll();

private:
    struct Pending {
        enum class Kind { Load, Unload } kind;
        int buildIndex;
        Ref<Scene> scene;
        std::shared_ptr<AsyncOperation> op;
        uint64_t requestFrame;
    };

    Scene* BuildScene(const SceneInfo& info);
    void UnloadNow(Scene* scene);

    Engine& engine_;
    SceneRegistry registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Ref<Scene> active_;
    Scene* building_ = nullptr;
    std::vector<Pending> pending_;
};

} // namespace engine
