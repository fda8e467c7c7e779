#include "content/aim_ring_look.h"

#include "engine/effects/line_renderer.h"

#include <algorithm>
#include <cmath>

namespace Content {

engine::Image AimRingLook::DashImage(int width, int height) {
    engine::Image image(width, height);
    const float half = static_cast<float>(width) * 0.5f;
    for (int y = 0; y < height; ++y) {
        // Across the ribbon: full in the middle, soft at both edges.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        const float across = std::clamp((0.5f - std::abs(v - 0.5f)) * 6.f, 0.f, 1.f);
        for (int x = 0; x < width; ++x) {
            // Along: two dashes per picture, each 60 % of its half, with a one-pixel ramp at each end.
            const float u = std::fmod(static_cast<float>(x) + 0.5f, half) / half;
            const float along = std::clamp(std::min(u - 0.2f, 0.8f - u) * half, 0.f, 1.f);
            uint8_t* p = image.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(255.f * across * along));
        }
    }
    return image;
}

void AimRingLook::Apply(engine::LineRenderer& line) {
    line.useWorldSpace = true;
    line.loop = true;
    line.startWidth = line.endWidth = 0.14f;
    line.startColor = line.endColor = {1.f, 1.f, 1.f, 0.95f};
    line.textureMode = engine::LineTextureMode::Tile;
    line.material.texture = kTexture;
    line.material.textureScale = {1.f, 1.f};
}

} // namespace Content
