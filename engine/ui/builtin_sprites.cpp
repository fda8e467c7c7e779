/*
 * Draws the interface's icons from formulas. Each shape is a function that takes a point and gives
 * its colour there; Rasterise turns it into an image, and atlas_.Add stores that image and returns
 * the sprite kept in the public field. Points run from about -1 to 1 with y upwards, so one unit
 * is half the picture: 0.1 is 6.4 px in a 128 px icon. All of this happens in the constructor, so
 * the sprites are ready once the object exists.
 */
#include "engine/ui/builtin_sprites.h"

#include "engine/ui/shape_raster.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::ui {

namespace {

using glm::vec2;
using glm::vec4;
using ShapeRaster::InPolygon;
using ShapeRaster::Rasterise;
using ShapeRaster::RoundedBox;
using ShapeRaster::Segment;

// kNone has zero alpha as well as zero colour, so a point outside a shape is fully transparent.
constexpr vec4 kWhite(1.f), kNone(0.f);

vec4 If(bool inside, vec4 c = kWhite) {
    return inside ? c : kNone;
}

bool InHand(vec2 p) {
    const bool finger = Segment(p, {-0.12f, -0.1f}, {-0.12f, 0.72f}) < 0.15f;
    const bool palm = RoundedBox(p - vec2(0.08f, -0.42f), {0.4f, 0.36f}, 0.16f) < 0;
    const bool thumb = Segment(p, {-0.3f, -0.35f}, {-0.58f, -0.05f}) < 0.12f;
    return finger || palm || thumb;
}

} // namespace

BuiltinSprites::BuiltinSprites() : atlas_(1024, 256) {
    const vec4 gold(1.f, 0.78f, 0.16f, 1.f), darkGold(0.86f, 0.52f, 0.06f, 1.f);
    // Built once out here because the star's function runs for many points.
    const std::vector<vec2> starShape = ShapeRaster::StarPolygon(5, 0.97f, 0.42f, {0, -0.08f});

    engine::Image solid(8, 8);
    std::fill(solid.rgba.begin(), solid.rgba.end(), uint8_t{255});
    // Only the inner texels, so filtering never reaches the atlas' transparent gaps.
    auto whole = atlas_.Add("white", solid);
    // Changes a copy, so the sprite the atlas handed out keeps its full rectangle. Adding (2, 2,
    // -4, -4) moves the corner in by 2 and takes 4 off both sizes: 8 x 8 becomes the middle 4 x 4.
    auto inner = std::make_shared<Sprite>(*whole);
    inner->rect += vec4(2, 2, -4, -4);
    white = inner;

    circle = atlas_.Add("circle", Rasterise(128, 128, [](vec2 p) { return If(glm::length(p) < 0.97f); }));
    ring = atlas_.Add("ring", Rasterise(128, 128, [](vec2 p) {
                          const float r = glm::length(p);
                          return If(r < 0.97f && r > 0.72f);
                      }));
    // The order of the tests matters: the outside must go first, or the rim test (r > 0.8) would
    // also fill the picture's corners. Then come the dark rim, the thin inner ring and the upright
    // bar, and what is left is gold: r = 0.6 is dark, while r = 0.7 is gold.
    coin = atlas_.Add("coin", Rasterise(128, 128, [=](vec2 p) {
                          const float r = glm::length(p);
                          if (r >= 0.97f) return kNone;
                          if (r > 0.8f || (r > 0.56f && r < 0.64f)) return darkGold;
                          if (RoundedBox(p, {0.1f, 0.32f}, 0.08f) < 0) return darkGold;
                          return gold;
                      }));
    // 64 px square, corner radius 24 px: the 28 px borders hold the whole corner.
    panel = atlas_.Add("panel",
                       Rasterise(64, 64, [](vec2 p) { return If(RoundedBox(p, vec2(0.97f), 0.75f) < 0); }),
                       vec4(28.f), 100.f);
    // One unit is 48 px here, so the corner radius is 0.7 * 48 = 33.6 px and the 36 px borders
    // hold the outline's corners.
    button = atlas_.Add("button",
                        Rasterise(96, 96,
                                  [](vec2 p) {
                                      if (RoundedBox(p, vec2(0.98f), 0.7f) >= 0) return kNone;
                                      // The face is the same box with its bottom raised: it spans
                                      // y from -0.58 to 0.98, against -0.98 to 0.98 for the
                                      // outline. The strip between them, about 19 px high at the
                                      // middle, is the lip. It is grey so that a tint darkens
                                      // there too.
                                      const bool lip =
                                          RoundedBox(p - vec2(0, 0.2f), vec2(0.98f, 0.78f), 0.7f) >= 0;
                                      return lip ? vec4(0.72f, 0.72f, 0.72f, 1.f) : kWhite;
                                  }),
                        vec4(36.f), 100.f);
    star = atlas_.Add("star", Rasterise(128, 128, [&](vec2 p) { return If(InPolygon(p, starShape)); }));
    heart = atlas_.Add("heart", Rasterise(128, 128, [](vec2 p) {
                           const float x = p.x * 1.2f, y = p.y * 1.2f + 0.2f;
                           // The heart curve (x² + y² - 1)³ = x²y³, with the point scaled and
                           // shifted to fit. On the middle line x is 0 and the test becomes |y| <=
                           // 1, so p.y runs from -1 (the tip) to about 0.67 (the notch).
                           const float a = x * x + y * y - 1.f;
                           return If(a * a * a - x * x * y * y * y <= 0.f);
                       }));
    arrow = atlas_.Add("arrow", Rasterise(128, 128, [](vec2 p) {
                           // The shaft runs on to 0.15, past the head's base at 0.1, so no seam
                           // shows between them.
                           const bool shaft = p.x > -0.85f && p.x < 0.15f && std::abs(p.y) < 0.22f;
                           const bool head = InPolygon(p, {{0.1f, -0.7f}, {0.92f, 0.f}, {0.1f, 0.7f}});
                           return If(shaft || head);
                       }));
    check = atlas_.Add("check", Rasterise(128, 128, [](vec2 p) {
                           // Both strokes share the point (-0.22, -0.5), and their round ends make
                           // the joint.
                           return If(Segment(p, {-0.72f, 0.02f}, {-0.22f, -0.5f}) < 0.17f ||
                                     Segment(p, {-0.22f, -0.5f}, {0.76f, 0.58f}) < 0.17f);
                       }));
    lock = atlas_.Add("lock", Rasterise(128, 128, [](vec2 p) {
                          const bool body = RoundedBox(p - vec2(0, -0.35f), {0.72f, 0.55f}, 0.16f) < 0;
                          // A disc with a slot below it, cut out of the body only.
                          const bool keyhole = glm::length(p - vec2(0, -0.25f)) < 0.13f ||
                                               (std::abs(p.x) < 0.06f && p.y < -0.25f && p.y > -0.6f);
                          const float r = glm::length(p - vec2(0, 0.3f));
                          const bool arch = p.y >= 0.3f && r > 0.34f && r < 0.52f;
                          // The legs carry the half ring's width (0.34 to 0.52) down from y = 0.3
                          // into the body, whose top is at 0.2.
                          const bool legs =
                              p.y < 0.3f && p.y > 0.f && std::abs(p.x) > 0.34f && std::abs(p.x) < 0.52f;
                          return If((body && !keyhole) || arch || legs);
                      }));
    playVideo =
        atlas_.Add("playVideo", Rasterise(128, 128, [](vec2 p) {
                       const bool screen = RoundedBox(p, {0.95f, 0.72f}, 0.22f) < 0;
                       // The triangle is a hole, so whatever lies behind the icon shows through
                       // it.
                       const bool play = InPolygon(p, {{-0.25f, -0.38f}, {0.42f, 0.f}, {-0.25f, 0.38f}});
                       return If(screen && !play);
                   }));
    cross = atlas_.Add("cross", Rasterise(128, 128, [](vec2 p) {
                           return If(Segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}) < 0.18f ||
                                     Segment(p, {-0.7f, 0.7f}, {0.7f, -0.7f}) < 0.18f);
                       }));
    gear = atlas_.Add("gear", Rasterise(128, 128, [](vec2 p) {
                          const float r = glm::length(p);
                          // The angle becomes a count of eighths of a turn, so there are 8 teeth;
                          // the first half of each step is tooth, the second gap. At 0 degrees
                          // turn is 8 and the fraction 0, a tooth; at 22.5 degrees turn is 8.5, a
                          // gap.
                          const float turn = (std::atan2(p.y, p.x) / glm::two_pi<float>() + 1.f) * 8.f;
                          const bool tooth = turn - std::floor(turn) < 0.5f;
                          return If(r > 0.32f && r < (tooth ? 0.97f : 0.74f));
                      }));
    hand = atlas_.Add("hand", Rasterise(128, 128, [](vec2 p) {
                          if (InHand(p)) return kWhite;
                          // A point outside the hand but within 0.07 of it (about 4.5 px) along an
                          // axis becomes the outline. The white test has to come first, since
                          // points inside would pass this one too.
                          for (vec2 d : {vec2(0.07f, 0), vec2(-0.07f, 0), vec2(0, 0.07f), vec2(0, -0.07f)})
                              if (InHand(p + d)) return vec4(0.15f, 0.15f, 0.2f, 1.f);
                          return kNone;
                      }));
}

} // namespace engine::ui
