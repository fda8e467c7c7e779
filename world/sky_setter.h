// Gives a level its two-colour gradient sky, bakes the sky into a cube texture that lit surfaces
// reflect, and sets the ambient light: at its first frame (or, while its scene is not the active one yet,
// when the loader makes it active) and again at every change of the active scene while it lives. Each
// bake's duration goes to the log as "Bake time" (seconds).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <glm/vec4.hpp>
#include <memory>

namespace engine {
class Cubemap;
class Material;
class Scene;
} // namespace engine

namespace World {

class SkySetter : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> SkyCacheMat; // a Sky material: "_Color1" bottom, "_Color2" top
    std::shared_ptr<engine::Cubemap> SkyCacheCube; // the bake's target, then the reflection source
    glm::vec4 Ambient{0.66f, 0.68f, 0.76f, 1.f};
    glm::vec4 Top{0.24f, 0.6f, 1.f, 1.f};
    glm::vec4 Bottom{0.86f, 0.96f, 1.f, 1.f};

    void Start() override;
    void OnDestroy() override;

    void UpdateSkyBox();

private:
    void OnActiveSceneChanged(engine::Scene*, engine::Scene*) { UpdateSkyBox(); }

    engine::EventToken sceneChanged_ = 0;
};

} // namespace World
