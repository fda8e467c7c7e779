// A component on a scene object, with the engine's lifecycle and frame hooks.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;

enum HookBits : unsigned {
    kHookUpdate = 1,
    kHookFixedUpdate = 2,
    kHookLateUpdate = 4,
    kHookApplicationFocus = 8,
    kHookApplicationQuit = 16,
};

class Behaviour : public Object {
public:
    // Lower runs first: creation, Start and every frame hook are ordered by it.
    static constexpr int ExecutionOrder = 0;

    Behaviour() : sequence_(InstanceId()) {}
    ~Behaviour() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsPendingDestroy() const { return pendingDestroy_; }
    int Order() const { return executionOrder_; }
    uint64_t Sequence() const { return sequence_; }

    // Runs a routine on this component until it ends or the object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // For an instance kept for reuse: Start runs again when the component is next switched on, as a new
    // one's would. Does nothing while it is on.
    void StartAgain();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    int executionOrder_ = 0;
    unsigned hookMask_ = 0;
    uint64_t sequence_; // where it runs among its execution order: when it was made, or renewed
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false; // between OnEnable and OnDisable
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
};

} // namespace engine
