/*
 * Describes the popup as a template and shows one copy of it per coin, taken from a pool. Awake
 * finds the pool for the template and reserves room in it, then Start takes a popup from it and
 * sets it going. Start uses the pool id without a check, so Awake has to come first.
 */
#include "content/coin_popup.h"

#include "engine/core/engine.h"
#include "engine/core/object_pools.h"
#include "engine/render/text_mesh.h"
#include "world/camera_facing_billboard.h"
#include "world/damage_popup.h"

namespace Content {

engine::Template CoinPopupTemplate() {
    return {"CoinPopup", [](engine::GameObject& root) {
                auto* text = root.AddComponent<engine::TextMesh>();
                text->characterSize = 0.7f;
                text->faceCamera = false; // turned by the billboard
                root.AddComponent<World::CameraFacingBillboard>();
                auto* popup = root.AddComponent<World::DamagePopup>();
                popup->TextMesh = text;
                popup->ExtraY = 1.2f;
                popup->Duration = 0.45f;
                popup->FloatDuration = 0.35f;
                popup->JumpPower = 0.6f;
                popup->RandomPos = 0.2f;
                popup->PositiveColor = {1.f, 0.86f, 0.2f, 1.f};
            }};
}

// The pool is looked up once, so a different template has to be assigned to popup before this
// runs.
void CoinPopupSpawn::Awake() {
    auto& pools = engine::Engine::Current().Service<engine::ObjectPools>();
    if (!popupPool_) popupPool_ = pools.PoolFor(popup);
    pools.Reserve(*popupPool_, kPopupsAtOnce, transform().Position());
}

void CoinPopupSpawn::Start() {
    auto& pools = engine::Engine::Current().Service<engine::ObjectPools>();
    // The lift is added in world space with no rotation, so a turned coin still sends its popup
    // straight up.
    engine::GameObject* shown =
        pools.Take(*popupPool_, transform().Position() + glm::vec3(0, lift, 0), glm::quat(1, 0, 0, 0));
    if (auto* amount = shown->GetComponent<World::DamagePopup>()) amount->Show(1.f);
}

} // namespace Content
