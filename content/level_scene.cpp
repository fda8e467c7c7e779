#include "content/level_scene.h"

#include "engine/core/game_object.h"

namespace Content {

void BuildLevelScene(engine::Scene& scene) {
    engine::GameObject::Create(scene.Name());
}

} // namespace Content
