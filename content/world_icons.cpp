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

constexpr int kIconPixels = 192; // crisp at the 1080-wide layout, where a badge is about 180 units
constexpr float kRim = 0.86f;    // the white rim runs from here to the edge
constexpr float kEdge = 0.97f;
constexpr float kOutline = 0.045f;    // the emblem's outline width
constexpr float kEmblemReach = 0.72f; // every emblem with its outline lies within this radius

bool InSun(vec2 p) {
    const vec2 c = p - vec2(0, 0.04f);
    const float r = glm::length(c);
    if (r < 0.27f) return true;
    if (r < 0.335f || r > 0.645f) return false;
    // Eight rays: fold the point onto the nearest one, which lies along +x after the turn.
    const float step = glm::quarter_pi<float>();
    const float turn = std::round(std::atan2(c.y, c.x) / step) * step;
    const vec2 along(c.x * std::cos(turn) + c.y * std::sin(turn),
                     -c.x * std::sin(turn) + c.y * std::cos(turn));
    return Segment(along, {0.4f, 0}, {0.58f, 0}) < 0.065f;
}

// The sun setting behind two rolling waves.
bool InSunset(vec2 p) {
    const float wave = 0.05f * std::sin(p.x * 9.f);
    if (std::abs(p.x) < 0.62f && std::abs(p.y + 0.16f - wave) < 0.065f) return true;
    if (std::abs(p.x) < 0.5f && std::abs(p.y + 0.4f - wave) < 0.065f) return true;
    return p.y > 0.f && glm::length(p - vec2(0, 0.f)) < 0.42f;
}

// A crescent moon with a small star beside it.
bool InMoon(vec2 p) {
    const bool crescent =
        glm::length(p - vec2(-0.08f, 0)) < 0.48f && glm::length(p - vec2(0.12f, 0.14f)) > 0.4f;
    const vec2 s = p - vec2(0.36f, -0.26f);
    const bool sparkle = std::sqrt(std::abs(s.x)) + std::sqrt(std::abs(s.y)) < 0.42f; // four points
    return crescent || sparkle;
}

bool InMountains(vec2 p) {
    static const std::vector<vec2> ridge = {
        {-0.66f, -0.4f}, {-0.18f, 0.42f}, {0.08f, 0.f}, {0.28f, 0.24f}, {0.66f, -0.4f}};
    return InPolygon(p, ridge);
}

bool InStar(vec2 p) {
    static const std::vector<vec2> star = engine::ui::ShapeRaster::StarPolygon(5, 0.58f, 0.25f, {0, -0.04f});
    return InPolygon(p, star);
}

using Emblem = bool (*)(vec2);
constexpr Emblem kEmblems[] = {InSun, InSunset, InMoon, InMountains, InStar};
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
            if (emblem(p)) return vec4(1.f);
            for (vec2 d : {vec2(kOutline, 0), vec2(-kOutline, 0), vec2(0, kOutline), vec2(0, -kOutline)})
                if (emblem(p + d)) return vec4(outline, 1.f);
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
