/*
 * Draws the soft dot and the dash pattern once and registers them with the effects drawer under
 * the names that particle systems and lines use. The names come from the same constants on both
 * sides, so a new particle picture needs its entry here too.
 */
#include "content/effect_looks.h"

#include "content/aim_ring_look.h"
#include "content/effect_presets.h"
#include "engine/core/engine.h"
#include "engine/render/effects_drawer.h"
#include "engine/render/image_texture.h"

namespace Content {

void RegisterEffectLooks(engine::Engine& engine) {
    auto* drawer = engine.FindService<engine::EffectsDrawer>();
    if (!drawer) return;
    auto dot = std::make_shared<engine::ImageTexture>(EffectPresets::SoftDotImage(), false, true);
    // Each name gets its own material, though both share the one dot texture, so one look can be
    // changed without touching the other.
    for (const char* name : {EffectPresets::kDroplet, EffectPresets::kPuff}) {
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Particle);
        material->blend = engine::BlendMode::Alpha;
        material->SetMainTexture(dot);
        drawer->SetParticleMaterial(name, material);
    }
    drawer->SetLineTexture(AimRingLook::kTexture,
                           std::make_shared<engine::ImageTexture>(AimRingLook::DashImage(), true, true));
}

} // namespace Content
