/*
 * Builds a scene and hands out its roots as a separate list, so callers can destroy or move roots
 * while walking it.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : Object(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

} // namespace engine
