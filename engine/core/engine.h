// The running engine: scenes, the frame loop, time, input, routines and timers.
//
// One frame:
//   1. input is polled;  2. time steps (real step clamped to 1/3 s, scaled by the time scale);
//   3. fixed steps of 0.02 s of scaled time: FixedUpdate, then the systems' fixed step (physics, contacts);
//   4. Start for components not started yet, then a change of focus, then Update;
//   5. routines waiting on frames or time, then the systems' update (animators, tweens), then timers;
//   6. LateUpdate, then the systems' late update (IK, camera rig);   7. render (unless switched off);
//   8. routines waiting for the end of the frame, deferred destruction, scene operations.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/input/input.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Engine {
public:
    // `input` may be null (no input at all). The engine becomes the current one until destroyed.
    Engine(std::unique_ptr<Clock> clock, std::unique_ptr<InputBackend> input);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Frame();

    TimeState& Time() { return time_; }
    const InputState& Input() const { return input_; }
    InputBackend* InputSource() const { return inputBackend_.get(); }
    SceneManager& Scenes() { return scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    TimerQueue& Timers() { return timers_; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // The engine's own instance of a service type, made on first use as `T(Engine&)` and driven as a
    // system. Services outlive the scenes: they go after every scene is unloaded, newest first.
    template <class T> T& Service();
    template <class T> T* FindService() const;

    // Screen size in pixels: the window's, or the headless size.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    // Whether frames run their Render stage. Off, the frame is simulated in full and nothing is drawn or
    // presented (a screenshot of a later moment needs no picture of the frames on the way).
    bool Rendering() const { return rendering_; }
    void SetRendering(bool rendering) { rendering_ = rendering; }

    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();
    // The platform's word on focus: the components hear of a change after Start, before Update, of the
    // next frame; a report that changes nothing (the window's own gain at start-up) is not passed on.
    void ReportFocus(bool focused) { reportedFocus_ = focused; }
    bool ApplicationFocused() const { return focused_; }

    GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    // Search order: loaded scenes in load order, objects depth first; active objects only unless asked.
    template <class T> T* FindObjectOfType(bool includeInactive = false);
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    GameObject* Find(std::string_view name);

    // Template builds: hooks of everything created inside wait for the outermost End.
    // For a hierarchy kept for reuse: each of its enabled components leaves the frame hooks and joins them
    // again as one made now would, after every other of its execution order, in no pass already under way,
    // and with Start to run again before its next Update. Nothing is disabled or enabled on the way.
    void Renew(GameObject& root);

    void BeginConstruction();
    void EndConstruction();
    bool Constructing() const { return constructionDepth_ > 0; }
    uint64_t ConstructionBatch() const { return constructionBatch_; }

    // Component lifecycle, driven by GameObject and Behaviour.
    void AwakeComponent(Behaviour& b);
    void EnableComponent(Behaviour& b);
    void DisableComponent(Behaviour& b);
    void OnHierarchyActivated(GameObject& root);
    void OnHierarchyDeactivated(GameObject& root);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Behaviour& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Behaviour& component);
    void RunDeferredDestruction();
    uint64_t NextComponentSequence() { return ++componentSequence_; }

private:
    friend class GameObject;

    // Components in the order they run (execution order, then creation), kept so as they join: a frame
    // never sorts. Changes during a pass are held back until it ends.
    struct HookList {
        std::vector<Behaviour*> items; // null where one left during a pass
        std::vector<Behaviour*> joining;
        int passes = 0;
        bool hasHoles = false;
        void Add(Behaviour* b);
        void Remove(Behaviour* b);
        void BeginPass() { ++passes; }
        void EndPass();
        void Insert(Behaviour* b);
    };

    // Lists the activation passes fill, one per nesting depth (an Awake may activate more), kept between
    // passes so that turning a built hierarchy on and off allocates nothing once they have grown.
    class ScratchLists {
    public:
        std::vector<Ref<Behaviour>>& Take();
        void Give();

    private:
        std::vector<std::unique_ptr<std::vector<Ref<Behaviour>>>> lists_;
        size_t depth_ = 0;
    };
    // Components of a hierarchy into `out`, in hierarchy order.
    static void CollectComponents(GameObject& go, bool activeOnly, bool enabledOnly,
                                  std::vector<Ref<Behaviour>>& out);

    template <class Fn> void RunHook(HookList& list, Fn fn);
    // The lists of the hooks a component has, and of the components waiting for Start.
    void JoinHooks(Behaviour& b);
    void LeaveHooks(Behaviour& b);
    void RunStart();
    void Teardown(GameObject& object);
    void Teardown(Behaviour& component);
    void Unlink(GameObject& object); // takes it out of its parent or scene and frees it
    template <class Visit> void VisitLoaded(bool includeInactive, Visit&& visit);
    template <class Visit> static bool VisitTree(GameObject& go, bool includeInactive, Visit& visit);
    // Being destroyed, itself or with an ancestor.
    static bool InDestroyedHierarchy(const GameObject& go);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<InputBackend> inputBackend_;
    std::vector<InputEvent> events_;
    InputState input_;
    TimeState time_;
    RoutineScheduler routines_{time_};
    TimerQueue timers_;
    SceneManager scenes_{*this};
    std::vector<EngineSystem*> systems_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> services_;

    HookList update_, fixedUpdate_, lateUpdate_, focus_, quit_;
    HookList starting_; // enabled, not started yet
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Behaviour>> destroyComponents_;

    int constructionDepth_ = 0;
    uint64_t constructionBatch_ = 0;
    uint64_t lastBatch_ = 0;
    std::vector<GameObject*> constructed_;
    uint64_t componentSequence_ = 0;
    ScratchLists scratch_;

    int screenWidth_ = 540, screenHeight_ = 960;
    bool quitRequested_ = false;
    bool focused_ = false, reportedFocus_ = false;
    bool rendering_ = true;
    Engine* previous_ = nullptr;
};

inline bool Engine::InDestroyedHierarchy(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->Parent())
        if (t->gameObject().IsPendingDestroy()) return true;
    return false;
}

template <class Visit> bool Engine::VisitTree(GameObject& go, bool includeInactive, Visit& visit) {
    // Everything under an object being destroyed, or (unless asked) an inactive one, is so too.
    if (go.IsPendingDestroy() || (!includeInactive && !go.ActiveInHierarchy())) return true;
    if (!visit(go)) return false;
    for (size_t i = 0; i < go.children_.size(); ++i)
        if (!VisitTree(*go.children_[i], includeInactive, visit)) return false;
    return true;
}

// Walks the scenes in place: a search allocates nothing.
template <class Visit> void Engine::VisitLoaded(bool includeInactive, Visit&& visit) {
    scenes_.ForEachLoaded([&](Scene& scene) {
        for (size_t i = 0; i < scene.roots_.size(); ++i)
            if (!VisitTree(*scene.roots_[i], includeInactive, visit)) return false;
        return true;
    });
}

template <class T> T* Engine::FindService() const {
    for (const auto& [type, service] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
    return nullptr;
}

template <class T> T& Engine::Service() {
    static_assert(std::is_base_of_v<EngineSystem, T>, "a service is an engine system");
    if (T* found = FindService<T>()) return *found;
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    services_.emplace_back(std::type_index(typeid(T)), std::move(service));
    AddSystem(&ref);
    return ref;
}

template <class T> T* Engine::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitLoaded(includeInactive, [&](GameObject& go) {
        for (const auto& c : go.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) {
                found = t;
                return false;
            }
        return true;
    });
    return found;
}

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    VisitLoaded(includeInactive, [&](GameObject& go) {
        for (const auto& c : go.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
        return true;
    });
    return out;
}

// Shortcuts on the current engine, as game code calls them.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}
inline GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(tpl, parent);
}
inline GameObject* Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent = nullptr) {
    return Engine::Current().Instantiate(tpl, position, rotation, parent);
}

} // namespace engine
