#include "world/rope_pattern.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace World::RopePattern {

namespace {

using Models::RopeLook;

float Fract(float x) {
    return x - std::floor(x);
}

// Colour at u along (0..1, one repeat) and v across (0..1), both wrapping.
glm::vec3 ColourAt(const RopeLook& look, float u, float v, bool ribbon) {
    switch (look.pattern) {
    case Models::RopePattern::Striped: {
        // Two wide bands winding round, like a candy cane.
        const float t = Fract(u * 2.f + v);
        return t < 0.5f ? look.primary : look.secondary;
    }
    case Models::RopePattern::Braided: {
        // Three twisted strands, two in the main colour and one in the second, with dark grooves
        // between them.
        const float t = u * 3.f + v * 3.f;
        const int strand = static_cast<int>(std::floor(t)) % 3;
        const float inStrand = Fract(t);
        const float groove = std::clamp(std::min(inStrand, 1.f - inStrand) * 5.f, 0.f, 1.f);
        const glm::vec3 base = strand == 2 ? look.secondary : look.primary;
        return base * (0.6f + 0.4f * std::sqrt(groove));
    }
    case Models::RopePattern::Dotted: {
        // Round dots in the second colour: one row along a ribbon, whose cells are twice as long as wide;
        // four rows round a tube, each half a step on from the last.
        const float rows = ribbon ? 1.f : 4.f, stretch = ribbon ? 1.9f : 1.f;
        const float row = v * rows;
        const float cu = Fract(u * 3.f + (static_cast<int>(std::floor(row)) % 2) * 0.5f) - 0.5f;
        const float cv = Fract(row) - 0.5f;
        const float d = std::sqrt(cu * cu * stretch * stretch + cv * cv);
        const float dot = std::clamp((0.3f - d) * 12.f, 0.f, 1.f);
        return glm::mix(look.primary, look.secondary, dot);
    }
    case Models::RopePattern::Plain:
        break;
    }
    // A faint twist so a plain rope still reads as rope.
    const float t = Fract(u * 6.f + v * 3.f);
    return look.primary * (0.9f + 0.1f * std::abs(t - 0.5f) * 2.f);
}

} // namespace

engine::Image Picture(const RopeLook& look, Surface surface) {
    const bool ribbon = surface == Surface::Ribbon;
    engine::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / kHeight;
        // Lit from above the ribbon's middle, darker toward both edges.
        const float shade = ribbon ? 0.62f + 0.38f * std::sin(v * 3.14159265f) : 1.f;
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth;
            const glm::vec3 c = glm::clamp(ColourAt(look, u, v, ribbon) * shade, 0.f, 1.f);
            uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<uint8_t>(std::lround(c.r * 255.f));
            p[1] = static_cast<uint8_t>(std::lround(c.g * 255.f));
            p[2] = static_cast<uint8_t>(std::lround(c.b * 255.f));
            p[3] = 255;
        }
    }
    return image;
}

std::string TextureName(const RopeLook& look) {
    std::string name = "Rope";
    for (const glm::vec3& c : {look.primary, look.secondary})
        for (int i = 0; i < 3; ++i)
            name += "-" + std::to_string(std::lround(c[i] * 255.f));
    return name + "-" + std::to_string(static_cast<int>(look.pattern));
}

} // namespace World::RopePattern
