/*
 * Offers small helpers over the engine's transforms, vectors and objects. The one-letter accessors
 * work on the world position and the ls ones on the local scale; setters pass through a shared
 * helper that reads the whole vector, changes one component and writes it back.
 */
#include "core/scene_object_ex.h"

#include "engine/core/game_object.h"

#include <glm/geometric.hpp>

namespace Utils::SceneObjectEx {

namespace {
// The axis indexes the vector directly, so it must be 0, 1 or 2.
void SetPositionComponent(engine::Transform& t, int axis, float value) {
    glm::vec3 p = t.Position();
    p[axis] = value;
    t.SetPosition(p);
}

void SetScaleComponent(engine::Transform& t, int axis, float value) {
    glm::vec3 s = t.LocalScale();
    s[axis] = value;
    t.SetLocalScale(s);
}
} // namespace

float x(const engine::Transform& t) {
    return t.Position().x;
}
float y(const engine::Transform& t) {
    return t.Position().y;
}
float z(const engine::Transform& t) {
    return t.Position().z;
}
void x(engine::Transform& t, float value) {
    SetPositionComponent(t, 0, value);
}
void y(engine::Transform& t, float value) {
    SetPositionComponent(t, 1, value);
}
void z(engine::Transform& t, float value) {
    SetPositionComponent(t, 2, value);
}

float lsx(const engine::Transform& t) {
    return t.LocalScale().x;
}
float lsy(const engine::Transform& t) {
    return t.LocalScale().y;
}
float lsz(const engine::Transform& t) {
    return t.LocalScale().z;
}
void lsx(engine::Transform& t, float value) {
    SetScaleComponent(t, 0, value);
}
void lsy(engine::Transform& t, float value) {
    SetScaleComponent(t, 1, value);
}
void lsz(engine::Transform& t, float value) {
    SetScaleComponent(t, 2, value);
}

glm::vec2 xy(const glm::vec3& v) {
    return {v.x, v.y};
}
glm::vec2 xz(const glm::vec3& v) {
    return {v.x, v.z};
}
glm::vec2 yz(const glm::vec3& v) {
    return {v.y, v.z};
}

float Distance(const engine::Behaviour& a, const engine::Behaviour& b) {
    return glm::distance(a.transform().Position(), b.transform().Position());
}

// The engine:: qualifier matters: an unqualified call would also find this namespace's own
// overloads.
void Destroy(engine::GameObject* object) {
    engine::Destroy(object);
}
void Destroy(engine::Behaviour* component) {
    engine::Destroy(component);
}

// The box starts as a point, so the object's position is part of the result even when its shapes
// lie elsewhere: at x = 0 with one renderer spanning 4 to 6, the box spans 0 to 6. With no sources
// it stays a point.
engine::Bounds GetBounds(const engine::GameObject& object) {
    engine::Bounds bounds(object.transform().Position(), glm::vec3(0.f));
    const auto sources = object.GetComponentsInChildren<engine::BoundsSource>();
    for (const auto kind : {engine::BoundsSource::Kind::Renderer, engine::BoundsSource::Kind::Collider})
        for (const engine::BoundsSource* source : sources)
            if (source->BoundsKind() == kind) bounds.Encapsulate(source->WorldBounds());
    return bounds;
}

} // namespace Utils::SceneObjectEx
