/*
 * Registers the light with the renderer when it is enabled.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

glm::vec3 Light::Direction() const {
    return transform().Forward();
}

void Light::OnEnable() {
    Engine::Current().Service<Renderer>().Register(*this);
}

void Light::OnDisable() {
    // FindService can come back null, and then there is nothing to unregister from.
    if (auto* renderer = Engine::Current().FindService<Renderer>()) renderer->Unregister(*this);
}

} // namespace engine
