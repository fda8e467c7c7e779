// A scene object: name, tag, layer, active flag, one transform and the components it owns.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or under `parent`), as game code does at run time.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Adds a component. At run time its Awake and OnEnable run at once; inside a template build they run
    // when the whole hierarchy is built. The type's `ExecutionOrder` (lower first) orders every hook.
    template <class T, class... A> T* AddComponent(A&&... args);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then descendants depth first in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each ancestor.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }
    // Changes whenever a component is added or removed, so a lookup made once can be kept until then.
    uint64_t ComponentsVersion() const { return componentsVersion_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Room for `count` children, for one that children join during play (a seat), so that joining
    // allocates nothing.
    void ReserveChildren(size_t count) { children_.reserve(count); }

    // Visits this object and every descendant, depth first, parents before children.
    void ForEachInHierarchy(const std::function<void(GameObject&)>& visit);

    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneManager;

    explicit GameObject(std::string name);
    Behaviour* AttachComponent(std::unique_ptr<Behaviour> component, int executionOrder, unsigned hookMask);
    void RecomputeActive(bool parentActive);
    template <class T, class Visit> bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;

    Transform transform_;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Behaviour>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    uint64_t constructionBatch_ = 0;
    uint64_t componentsVersion_ = 0;
};

// Destroys an object or component at the end of the frame (children first).
void Destroy(GameObject* object);
void Destroy(Behaviour* component);
// Destroys at once; for tools and tests, never from inside a frame hook.
void DestroyImmediate(GameObject* object);

} // namespace engine

#include "engine/core/behaviour.h"

namespace engine {

template <class T, class... A> T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Behaviour::*)(bool)>)
        mask |= kHookApplicationFocus;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Behaviour::*)()>)
        mask |= kHookApplicationQuit;
    return static_cast<T*>(
        AttachComponent(std::make_unique<T>(std::forward<A>(args)...), T::ExecutionOrder, mask));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
}

template <class T, class Visit> bool GameObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) return true;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy())
            if (!visit(t)) return false;
    for (const auto& child : children_)
        if (!child->template VisitDepthFirst<T>(includeInactive, visit)) return false;
    return true;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitDepthFirst<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

} // namespace engine
