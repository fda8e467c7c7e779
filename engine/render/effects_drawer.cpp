/*
 * Converts the live particle systems and lines into vertex data once a frame and submits them to
 * the renderer with a material looked up by name. LateUpdate drives it all: particles become one
 * billboard list per system, and lines pass through the ribbon builder with the main camera's
 * position. The material maps are filled by the setters, and lookups fall back to a soft dot or an
 * untextured material. The vertex lists are members refilled for each submission.
 */
#include "engine/render/effects_drawer.h"

#include "engine/core/engine.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/line_renderers.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/particle_systems.h"
#include "engine/render/camera.h"
#include "engine/render/image_texture.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A white disc that fades out toward its rim: the default look of a particle.
std::shared_ptr<ImageTexture> SoftDotTexture() {
    constexpr int kSize = 32;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Maps pixel centres to -1..1 across the disc: x = 0 gives -0.96875 and x = 16 gives
            // 0.03125. Corners lie farther than 1 from the centre, so the clamp below makes them
            // fully transparent.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float fade = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            uint8_t* p = image.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            // A smoothstep curve eases the alpha at both centre and rim: a fade of 0.5 gives 127,
            // 0 gives 0 and 1 gives 255.
            p[3] = static_cast<uint8_t>(255.f * fade * fade * (3 - 2 * fade));
        }
    return std::make_shared<ImageTexture>(std::move(image), false, true);
}

std::shared_ptr<Material> TransparentMaterial(std::shared_ptr<Texture> texture) {
    auto material = std::make_shared<Material>(ShaderKind::Particle);
    material->blend = BlendMode::Alpha;
    if (texture) material->SetMainTexture(std::move(texture));
    return material;
}

} // namespace

EffectsDrawer::EffectsDrawer(Engine& engine)
    : engine_(engine), softDot_(TransparentMaterial(SoftDotTexture())) {}

void EffectsDrawer::SetParticleMaterial(const std::string& name, std::shared_ptr<Material> material) {
    particleMaterials_[name] = std::move(material);
}

void EffectsDrawer::SetLineTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    lineMaterials_[name] = TransparentMaterial(std::move(texture));
}

bool EffectsDrawer::HasLineTexture(const std::string& name) const {
    const auto found = lineMaterials_.find(name);
    // Finding the name is not enough, since LineMaterial also stores untextured entries for names
    // it was merely asked about.
    return found != lineMaterials_.end() && found->second && found->second->mainTexture();
}

const Material& EffectsDrawer::ParticleMaterial(const std::string& name) {
    const auto found = particleMaterials_.find(name);
    // A name that was set to a null material falls back to the soft dot too.
    return found != particleMaterials_.end() && found->second ? *found->second : *softDot_;
}

const Material& EffectsDrawer::LineMaterial(const std::string& texture) {
    // An unknown name gets an entry here on first use, so later frames reuse the same plain
    // material. SetLineTexture can still replace it afterwards.
    auto& slot = lineMaterials_[texture];
    if (!slot) slot = TransparentMaterial(nullptr);
    return *slot;
}

void EffectsDrawer::LateUpdate() {
    Renderer* renderer = engine_.FindService<Renderer>();
    const Camera* camera = Camera::Main();
    // Without a main camera the particles are skipped as well, although only the ribbons need its
    // position.
    if (!renderer || !camera) return;

    if (const auto* particles = engine_.FindService<ParticleSystems>())
        for (const ParticleSystem* system : particles->Systems()) {
            billboards_.clear();
            for (const Particle& p : system->Particles())
                billboards_.push_back({p.position, p.size, p.color, p.rotation});
            // The list is cleared and refilled for the next system, so the renderer must be done
            // with it, or have copied it, when this call returns.
            renderer->DrawBillboards(billboards_, ParticleMaterial(system->material));
        }

    if (const auto* lines = engine_.FindService<LineRenderers>()) {
        const glm::vec3 eye = camera->transform().Position();
        for (const LineRenderer* line : lines->Lines()) {
            builder_.Build(*line, eye);
            if (builder_.Empty()) continue;
            ribbon_.clear();
            // The builder's positions, uvs and colours are parallel arrays, and its indices refer
            // to this same order.
            for (size_t i = 0; i < builder_.positions.size(); ++i)
                ribbon_.push_back({builder_.positions[i], builder_.uvs[i], builder_.colors[i]});
            renderer->DrawRibbon(ribbon_, builder_.indices, LineMaterial(line->material.texture));
        }
    }
}

} // namespace engine
