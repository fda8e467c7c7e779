/*
 * Paints a shape, given as a colour function over the square from -1 to 1, into an image with
 * smooth edges, and offers distance, polygon and star helpers that keep no state. Rasterise
 * evaluates the pixel corners first and takes finer samples only in pixels whose corners clearly
 * differ.
 */
#include "engine/ui/shape_raster.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

namespace engine::ui::ShapeRaster {

using glm::vec2;
using glm::vec4;

namespace {

// Whether four colours are close enough in every channel to be a smooth area rather than an edge.
bool Smooth(vec4 a, vec4 b, vec4 c, vec4 d) {
    constexpr float kSmooth = 1.f / 64;
    for (int i = 0; i < 4; ++i) {
        const float low = std::min({a[i], b[i], c[i], d[i]}), high = std::max({a[i], b[i], c[i], d[i]});
        if (high - low >= kSmooth) return false;
    }
    return true;
}

} // namespace

engine::Image Rasterise(int width, int height, const Shape& shape) {
    constexpr int kSamples = 4; // per axis, on edges
    // Pixel x 0 maps to -1 and x = width to 1; y is flipped, so 1 is the top edge.
    auto at = [&](float x, float y) { return shape(vec2(x / width * 2.f - 1.f, 1.f - y / height * 2.f)); };
    // One more per axis than pixels: neighbours share corners, so each is evaluated once.
    std::vector<vec4> corners(static_cast<size_t>(width + 1) * (height + 1));
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x)
            corners[static_cast<size_t>(y) * (width + 1) + x] = at(float(x), float(y));
    auto corner = [&](int x, int y) { return corners[static_cast<size_t>(y) * (width + 1) + x]; };

    // Averages weight colour by alpha, so clear samples do not tint an edge.
    auto premultiplied = [](vec4 c) { return vec4(glm::vec3(c) * c.a, c.a); };

    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const vec4 c00 = corner(x, y), c10 = corner(x + 1, y), c01 = corner(x, y + 1),
                       c11 = corner(x + 1, y + 1);
            vec4 sum;
            if (c00 == c10 && c00 == c01 && c00 == c11) {
                sum = premultiplied(c00);
            } else if (Smooth(c00, c10, c01, c11)) {
                sum =
                    (premultiplied(c00) + premultiplied(c10) + premultiplied(c01) + premultiplied(c11)) / 4.f;
            } else {
                sum = vec4(0.f);
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const vec4 c = at(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
                        sum += premultiplied(c);
                    }
                sum /= float(kSamples * kSamples);
            }
            uint8_t* out = image.Pixel(x, y);
            const float a = sum.a;
            // Divides the alpha out again: half opaque red and half clear sum to red 0.5, alpha
            // 0.5 and store 255 and 128. Fully clear pixels store white.
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<uint8_t>(std::lround(a > 0 ? sum[i] / a * 255.f : 255.f));
            out[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
    return image;
}

float Segment(vec2 p, vec2 a, vec2 b) {
    const vec2 pa = p - a, ba = b - a;
    // Clamped to the ends: for p (5, 4) and a segment from (0, 0) to (2, 0), h is 1 and the
    // distance 5. The ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h);
}

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    // The result is negative inside: half size (2, 1) and radius 0.5 give 1 at (3, 0) and -1 at
    // the centre.
    const vec2 q = glm::abs(p) - halfSize + radius;
    return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

bool InPolygon(vec2 p, const std::vector<vec2>& polygon) {
    bool inside = false;
    // Flips for each edge crossed by a ray to the right; an odd count means inside. The strict
    // test on y counts a shared corner once and skips level edges, which would divide by zero.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if ((polygon[i].y > p.y) != (polygon[j].y > p.y) &&
            p.x < (polygon[j].x - polygon[i].x) * (p.y - polygon[i].y) / (polygon[j].y - polygon[i].y) +
                      polygon[i].x)
            inside = !inside;
    return inside;
}

std::vector<vec2> StarPolygon(int points, float outerRadius, float innerRadius, vec2 centre) {
    std::vector<vec2> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // Starts straight up with an outer corner; five points give ten corners, 36 degrees apart.
        const float a = glm::half_pi<float>() + i * glm::pi<float>() / points;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(centre + vec2(std::cos(a), std::sin(a)) * r);
    }
    return corners;
}

} // namespace engine::ui::ShapeRaster
