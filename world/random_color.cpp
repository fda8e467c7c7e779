/*
 * At start, writes one colour from the list into the material of the renderer on the same object.
 * Without a game controller or its model, the level counts as 0.
 */
#include "world/random_color.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

namespace World {

void RandomColor::Start() {
    if (Colors.empty()) {
        engine::Log::Warning("The random colour of " + gameObject().Name() +
                             " has no colours to choose from");
        return;
    }
    auto* controller = engine::FindObjectOfType<Controllers::GameController>();
    const int level = controller && controller->gameModel ? controller->gameModel->Level : 0;
    const int count = static_cast<int>(Colors.size());
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    // The double modulo keeps the index in range for negative levels too: with 3 colours, level 7
    // gives 1 and level -1 gives 2.
    if (engine::Material* material = renderer ? renderer->material() : nullptr)
        material->SetColor("_Color", Colors[static_cast<size_t>((level % count + count) % count)]);
}

} // namespace World
