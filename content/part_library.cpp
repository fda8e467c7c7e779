/*
 * Hands out shared meshes and materials, making each on first request and returning the same
 * pointer afterwards. The factories pack their parameters into a Key and pass it with a maker to
 * Cached, which runs the maker only for a key it has not seen. The caches are function statics
 * that hold a reference, so entries stay for the life of the program, and calls must come from one
 * thread at a time.
 */
#include "content/part_library.h"

#include "engine/render/mesh_factory.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace Content {

namespace {

// Sizes and colours are compared in thousandths, so values that differ only by float noise share.
using Key = std::array<int, 6>;

// Rounds to the nearest thousandth: 0.5004 and 0.5 both give 500 and share one object, made with
// whichever value came first.
int Milli(float v) {
    return static_cast<int>(std::lround(v * 1000.f));
}

// Each T has its own map, so a mesh key and a material key with equal numbers do not collide.
template <class T>
std::shared_ptr<T> Cached(const Key& key, const std::function<std::shared_ptr<T>()>& make) {
    static std::map<Key, std::shared_ptr<T>> cache;
    auto [it, added] = cache.try_emplace(key);
    if (added) it->second = make();
    return it->second;
}

// Goes in a mesh key's first slot, so that a cylinder and a cone of equal size stay apart.
enum Shape { kRoundedBox, kBox, kSphere, kCapsule, kCylinder, kCone };

std::shared_ptr<engine::Material> MakeMaterial(engine::ShaderKind kind, const glm::vec4& color, float gloss) {
    // Whatever the maker below sets must be in the key; a property left out would stay as the
    // first caller asked for it.
    const Key key{static_cast<int>(kind), Milli(color.r), Milli(color.g),
                  Milli(color.b),         Milli(color.a), Milli(gloss)};
    return Cached<engine::Material>(key, [&] {
        auto material = std::make_shared<engine::Material>(kind);
        material->SetMainColor(color);
        if (kind == engine::ShaderKind::Lit) material->SetFloat("_Reflection", gloss);
        if (color.a < 1.f) material->blend = engine::BlendMode::Alpha;
        return material;
    });
}

} // namespace

std::shared_ptr<engine::Material> PartLibrary::Lit(const glm::vec4& color, float gloss) {
    return MakeMaterial(engine::ShaderKind::Lit, color, gloss);
}

std::shared_ptr<engine::Material> PartLibrary::Unlit(const glm::vec4& color) {
    return MakeMaterial(engine::ShaderKind::Unlit, color, 0.f);
}

std::shared_ptr<engine::Mesh> PartLibrary::RoundedBox(const glm::vec3& size, float radius) {
    return Cached<engine::Mesh>({kRoundedBox, Milli(size.x), Milli(size.y), Milli(size.z), Milli(radius), 0},
                                [&] { return engine::MeshFactory::RoundedBox(size, radius, 3); });
}

std::shared_ptr<engine::Mesh> PartLibrary::Box(const glm::vec3& size) {
    return Cached<engine::Mesh>({kBox, Milli(size.x), Milli(size.y), Milli(size.z), 0, 0},
                                [&] { return engine::MeshFactory::Box(size); });
}

std::shared_ptr<engine::Mesh> PartLibrary::Sphere(float radius) {
    return Cached<engine::Mesh>({kSphere, Milli(radius), 0, 0, 0, 0},
                                [&] { return engine::MeshFactory::Sphere(radius, 20, 14); });
}

std::shared_ptr<engine::Mesh> PartLibrary::Capsule(float radius, float height) {
    return Cached<engine::Mesh>({kCapsule, Milli(radius), Milli(height), 0, 0, 0},
                                [&] { return engine::MeshFactory::Capsule(radius, height, 16, 4); });
}

// The segment count goes into the key unscaled, being a whole number already. The fixed detail
// counts of the other shapes are not in their keys; one that became a parameter would have to
// join.
std::shared_ptr<engine::Mesh> PartLibrary::Cylinder(float radius, float height, int segments) {
    return Cached<engine::Mesh>({kCylinder, Milli(radius), Milli(height), segments, 0, 0},
                                [&] { return engine::MeshFactory::Cylinder(radius, height, segments); });
}

std::shared_ptr<engine::Mesh> PartLibrary::Cone(float radius, float height, int segments) {
    return Cached<engine::Mesh>({kCone, Milli(radius), Milli(height), segments, 0, 0},
                                [&] { return engine::MeshFactory::Cone(radius, height, segments); });
}

} // namespace Content
