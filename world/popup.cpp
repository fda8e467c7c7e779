#include "world/popup.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pools.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tweens.h"

namespace World {

void Popup::Start() {
    JumpTo(transform().Position() + glm::vec3(0, ExtraY, 0));
}

void Popup::JumpTo(const glm::vec3& to) {
    // Both tweens have the popup as their target, so they go with it: they may hold it plainly, which
    // keeps their callbacks small enough to allocate nothing.
    engine::Tweens::Jump(transform(), to, JumpPower, 1, Duration).OnComplete([this] {
        engine::Tweens::DelayedCall(
            FloatDuration,
            [this] { engine::Engine::Current().Service<engine::ObjectPools>().Release(gameObject()); }, false)
            .SetTarget(transform());
    });
}

void Popup::SetText(const std::string& text) {
    if (TextMesh) TextMesh->SetText(text);
}

void Popup::SetColor(const glm::vec4& color) {
    if (TextMesh) TextMesh->SetColor(color);
}

} // namespace World
