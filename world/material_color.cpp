/*
 * Applies Color once, in Start, and does nothing if the object has no renderer or material.
 */
#include "world/material_color.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace World {

void MaterialColor::Start() {
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
        if (engine::Material* material = renderer->material()) material->SetColor("_Color", Color);
}

} // namespace World
