// Shortcuts on scene objects: one component of the world position or local scale, pairs of vector
// components, distances, destruction and the box an object and its descendants take up.
#pragma once

#include "engine/core/bounds.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Behaviour;
class GameObject;
class Transform;
} // namespace engine

namespace Utils::SceneObjectEx {

// World position components; setting one keeps the other two.
float x(const engine::Transform& t);
float y(const engine::Transform& t);
float z(const engine::Transform& t);
void x(engine::Transform& t, float value);
void y(engine::Transform& t, float value);
void z(engine::Transform& t, float value);

// Local scale components; setting one keeps the other two.
float lsx(const engine::Transform& t);
float lsy(const engine::Transform& t);
float lsz(const engine::Transform& t);
void lsx(engine::Transform& t, float value);
void lsy(engine::Transform& t, float value);
void lsz(engine::Transform& t, float value);

glm::vec2 xy(const glm::vec3& v);
glm::vec2 xz(const glm::vec3& v);
glm::vec2 yz(const glm::vec3& v);

// Distance between the world positions of two components' objects.
float Distance(const engine::Behaviour& a, const engine::Behaviour& b);

// Destroys at the end of the frame (tools that need it gone at once use engine::DestroyImmediate).
void Destroy(engine::GameObject* object);
void Destroy(engine::Behaviour* component);

// A zero-size box at the object's position, grown over the bounds of every renderer, then every
// collider, on the object and its active descendants.
engine::Bounds GetBounds(const engine::GameObject& object);

} // namespace Utils::SceneObjectEx
