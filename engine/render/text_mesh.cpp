/*
 * Adds a mesh to the Renderer on enable and removes it on disable, if that service can still be
 * found.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void TextMesh::OnEnable() {
    Engine::Current().Service<Renderer>().Register(*this);
}

void TextMesh::OnDisable() {
    if (auto* renderer = Engine::Current().FindService<Renderer>()) renderer->Unregister(*this);
}

} // namespace engine
