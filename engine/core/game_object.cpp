/*
 * Builds the object tree and keeps each object's cached hierarchy-active flag in step with its
 * ancestors. A new object is owned by its parent's child list or by a scene's root list, so
 * callers hold only a raw pointer. Attaching a component or switching an object reports to the
 * current Engine, and destruction is handed to it too.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go before the transform they refer to.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (engine.Constructing()) {
        // Marks the object as part of the build in progress; AttachComponent compares this number
        // to decide whether Awake has to wait.
        raw->constructionBatch_ = engine.ConstructionBatch();
        engine.constructed_.push_back(raw);
    }
    if (parent) {
        GameObject& p = parent->gameObject();
        raw->scene_ = p.scene_;
        raw->transform_.parent_ = parent;
        // The object's own flag starts on, so the parent's state alone decides.
        raw->activeInHierarchy_ = p.ActiveInHierarchy();
        p.children_.push_back(std::move(object));
    } else {
        Scene* scene = engine.Scenes().CreationScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    return raw;
}

bool GameObject::ActiveInHierarchy() const {
    return activeInHierarchy_;
}

void GameObject::RecomputeActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : children_)
        child->RecomputeActive(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the recompute, to tell a real change from a hidden one. Under an inactive
    // parent, SetActive(false) changes activeSelf_ but activeInHierarchy_ stays false, so the
    // engine is not told.
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    const Transform* parent = transform_.Parent();
    RecomputeActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
    if (wasActive == activeInHierarchy_ || !Engine::HasCurrent()) return;
    if (activeInHierarchy_)
        Engine::Current().OnHierarchyActivated(*this);
    else
        Engine::Current().OnHierarchyDeactivated(*this);
}

Behaviour* GameObject::AttachComponent(std::unique_ptr<Behaviour> component, int executionOrder,
                                       unsigned hookMask) {
    Behaviour* raw = component.get();
    // The fields are filled before AwakeComponent, which may run below and needs the component to
    // know its owner.
    raw->gameObject_ = this;
    raw->executionOrder_ = executionOrder;
    raw->hookMask_ = hookMask;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    Engine& engine = Engine::Current();
    // Only objects of the current batch wait. A component added during a build to an object made
    // earlier awakes at once.
    const bool deferred = engine.Constructing() && constructionBatch_ == engine.ConstructionBatch();
    if (!deferred && ActiveInHierarchy()) engine.AwakeComponent(*raw);
    return raw;
}

void GameObject::ForEachInHierarchy(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    // Index loop: a visitor may create children.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->ForEachInHierarchy(visit);
}

void Destroy(GameObject* object) {
    if (object) Engine::Current().QueueDestroy(*object);
}

void Destroy(Behaviour* component) {
    if (component) Engine::Current().QueueDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
    if (object) Engine::Current().DestroyNow(*object);
}

} // namespace engine
