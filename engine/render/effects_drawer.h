// Hands the live particles and lines to the renderer each frame: particles as billboards with the
// material named by their system, lines as camera-facing ribbons with the texture they name.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/effects/line_ribbon.h"
#include "engine/render/draw_primitives.h"
#include "engine/render/material.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

class EffectsDrawer : public EngineSystem {
public:
    explicit EffectsDrawer(Engine& engine);
    // After the camera rig has placed the camera, so ribbons face where it really is.
    int SystemOrder() const override { return 200; }
    void LateUpdate() override;

    // A particle system whose `material` is `name` draws with `material`; unknown names draw soft dots.
    void SetParticleMaterial(const std::string& name, std::shared_ptr<Material> material);
    // A line whose material names `name` as its texture samples `texture`; unknown names draw plain.
    void SetLineTexture(const std::string& name, std::shared_ptr<Texture> texture);
    // Whether a texture was set for `name`.
    bool HasLineTexture(const std::string& name) const;

private:
    const Material& ParticleMaterial(const std::string& name);
    const Material& LineMaterial(const std::string& texture);

    Engine& engine_;
    std::unordered_map<std::string, std::shared_ptr<Material>> particleMaterials_;
    std::unordered_map<std::string, std::shared_ptr<Material>> lineMaterials_;
    std::shared_ptr<Material> softDot_;
    std::vector<Billboard> billboards_;
    std::vector<RibbonVertex> ribbon_;
    LineRibbon builder_;
};

} // namespace engine
