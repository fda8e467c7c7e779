#include "content/world_icons.h"

#include "engine/ui/shape_raster.h"
#include "engine/ui/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Content {

namespace {

using engine::ui::ShapeRaster::InPolygon;
using engine::ui::ShapeRaster::Segment;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr int kIconPixels = 160; // a badge is 160 to 190 units: near one pixel a unit at 1080 wide
constexpr float kRim = 0.86f;    // the white rim runs from here to the edge
constexpr float kEdge = 0.97f;
constexpr float kOutline = 0.045f;    // the emblem's outline width
constexpr float kEmblemReach = 0.72f; // every emblem with its outline lies within this radius

// The emblems are signed distances, negative inside, so that one look at a point also tells whether it
// lies on the outline.

float PolygonDistance(vec2 p, const std::vector<vec2>& polygon) {
    float d = Segment(p, polygon.back(), polygon.front());
    for (size_t i = 1; i < polygon.size(); ++i)
        d = std::min(d, Segment(p, polygon[i - 1], polygon[i]));
    return InPolygon(p, polygon) ? -d : d;
}

float Sun(vec2 p) {
    const vec2 c = p - vec2(0, 0.04f);
    // Eight rays: fold the point onto the nearest one, which lies along +x after the turn.
    const float step = glm::quarter_pi<float>();
    const float turn = std::round(std::atan2(c.y, c.x) / step) * step;
    const float cos = std::cos(turn), sin = std::sin(turn);
    const vec2 along(c.x * cos + c.y * sin, -c.x * sin + c.y * cos);
    return std::min(glm::length(c) - 0.27f, Segment(along, {0.4f, 0}, {0.58f, 0}) - 0.065f);
}

// The sun setting behind two rolling waves.
float Sunset(vec2 p) {
    const float wave = 0.05f * std::sin(p.x * 9.f);
    const float near = std::max(std::abs(p.x) - 0.62f, std::abs(p.y + 0.16f - wave) - 0.065f);
    const float far = std::max(std::abs(p.x) - 0.5f, std::abs(p.y + 0.4f - wave) - 0.065f);
    const float sun = std::max(glm::length(p) - 0.42f, -p.y);
    return std::min({near, far, sun});
}

// A crescent moon with a four-pointed sparkle beside it.
float Moon(vec2 p) {
    const float crescent =
        std::max(glm::length(p - vec2(-0.08f, 0)) - 0.48f, 0.4f - glm::length(p - vec2(0.12f, 0.14f)));
    const vec2 s = glm::abs(p - vec2(0.36f, -0.26f));
    const float sparkle = (std::sqrt(s.x) + std::sqrt(s.y) - 0.42f) * 0.4f; // about a distance near its edge
    return std::min(crescent, sparkle);
}

float Mountains(vec2 p) {
    static const std::vector<vec2> ridge = {
        {-0.66f, -0.4f}, {-0.18f, 0.42f}, {0.08f, 0.f}, {0.28f, 0.24f}, {0.66f, -0.4f}};
    return PolygonDistance(p, ridge);
}

float Star(vec2 p) {
    static const std::vector<vec2> star = engine::ui::ShapeRaster::StarPolygon(5, 0.58f, 0.25f, {0, -0.04f});
    return PolygonDistance(p, star);
}

using Emblem = float (*)(vec2);
constexpr Emblem kEmblems[] = {Sun, Sunset, Moon, Mountains, Star};
constexpr int kEmblemCount = static_cast<int>(std::size(kEmblems));

// The sky runs from its horizon colour at the bottom of the badge to its top colour; the emblem is white
// with an outline of the sky's top colour, darkened, so it reads on the pale horizon too.
engine::Image DrawBadge(const WorldSky& sky, Emblem emblem) {
    const vec3 outline = vec3(sky.top) * 0.55f;
    return engine::ui::ShapeRaster::Rasterise(kIconPixels, kIconPixels, [&](vec2 p) {
        const float r = glm::length(p);
        if (r >= kEdge) return vec4(0.f);
        if (r > kRim) return vec4(1.f);
        if (r > kRim - 0.04f) return vec4(outline, 1.f);
        if (r < kEmblemReach) {
            const float d = emblem(p);
            if (d < 0) return vec4(1.f);
            if (d < kOutline) return vec4(outline, 1.f);
        }
        const float up = std::clamp((p.y + kRim) / (2.f * kRim), 0.f, 1.f);
        return vec4(glm::mix(vec3(sky.bottom), vec3(sky.top), up), 1.f);
    });
}

} // namespace

std::vector<engine::ui::SpritePtr> DrawWorldIcons(const std::vector<Kernel::SceneWrapper>& levels,
                                                  const LevelTuning& tuning) {
    int worlds = 1;
    for (const Kernel::SceneWrapper& entry : levels)
        worlds = std::max(worlds, entry.world + 1);
    const int skies = std::max(1, static_cast<int>(tuning.worlds.size()));

    engine::ui::SpriteAtlas atlas(1024, kIconPixels + 4);
    std::map<std::pair<int, int>, engine::ui::SpritePtr> badges; // by sky and emblem
    std::vector<engine::ui::SpritePtr> icons;
    for (int world = 0; world < worlds; ++world) {
        const std::pair<int, int> look{std::min(world, skies - 1), world % kEmblemCount};
        engine::ui::SpritePtr& badge = badges[look];
        if (!badge)
            badge = atlas.Add("world" + std::to_string(world),
                              DrawBadge(tuning.Sky(world), kEmblems[look.second]));
        // Its own sprite even where the pixels are shared: the bar finds a world's successor by its icon.
        icons.push_back(std::make_shared<engine::ui::Sprite>(*badge));
    }
    return icons;
}

} // namespace Content
