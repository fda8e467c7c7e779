/*
 * Checks the sprite atlas, which packs images into one growing texture, and the built-in shapes
 * drawn into such an atlas. The atlas tests add solid blocks and read pixels back through the
 * rectangles they were given, so a sprite that was moved or overwritten shows up as a wrong value.
 * The built-in test scans the alpha of each shape for full and partial coverage.
 */
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/sprite_atlas.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace engine::ui;

// Fills all four channels with the same value, so reading channel 0 is enough to tell whose pixels
// are at a place.
engine::Image Solid(int w, int h, uint8_t value) {
    engine::Image image(w, h);
    std::fill(image.rgba.begin(), image.rgba.end(), value);
    return image;
}

TEST(SpriteAtlas, GrowsDownwardsKeepingEarlierSprites) {
    SpriteAtlas atlas(128, 64);
    SpritePtr first = atlas.Add("first", Solid(60, 60, 200));
    const uint64_t version = atlas.Texture()->version;
    std::vector<SpritePtr> more;
    // Two 60 pixel sprites fit across a width of 128, so seven of them need four rows, at least
    // 240 pixels. That forces the 64 pixel texture to grow.
    for (int i = 0; i < 6; ++i)
        more.push_back(atlas.Add("more" + std::to_string(i), Solid(60, 60, 90)));
    EXPECT_GT(atlas.Texture()->height, 64);
    EXPECT_GT(atlas.Texture()->version, version);
    // The first sprite's pixels and place survive the growth; no two sprites overlap.
    EXPECT_EQ(atlas.Texture()->Pixel(static_cast<int>(first->rect.x), static_cast<int>(first->rect.y))[0],
              200);
    std::set<std::pair<float, float>> corners;
    for (const SpritePtr& s : more) {
        // Reads the last pixel of the 60 x 60 block, so the far corner is checked as well as the
        // start of the rectangle.
        EXPECT_EQ(
            atlas.Texture()->Pixel(static_cast<int>(s->rect.x) + 59, static_cast<int>(s->rect.y) + 59)[0],
            90);
        corners.insert({s->rect.x, s->rect.y});
    }
    EXPECT_EQ(corners.size(), more.size());
    EXPECT_EQ(atlas.Find("more3"), more[3]);
    EXPECT_EQ(atlas.Find("missing"), nullptr);
}

TEST(SpriteAtlas, UvRunsDownFromTheTopRow) {
    SpriteAtlas atlas(100, 100);
    // Another sprite goes in first, since with s alone at the origin both offsets could be zero
    // and the first two checks would prove little.
    atlas.Add("pad", Solid(10, 10, 1));
    SpritePtr s = atlas.Add("s", Solid(20, 40, 1));
    const glm::vec4 uv = s->Uv();
    EXPECT_NEAR(uv.x, s->rect.x / 100.f, 1e-6f);
    EXPECT_NEAR(uv.y, s->rect.y / 100.f, 1e-6f);
    // The rectangle is 40 of 100 pixels high, and w lies below y, so the difference is +0.4.
    EXPECT_NEAR(uv.w - uv.y, 0.4f, 1e-6f);
}

using BuiltinSpritesTest = testing_support::UiFixture;

TEST_F(BuiltinSpritesTest, EveryShapeIsDrawnAntiAliasedIntoOneAtlas) {
    const BuiltinSprites& b = Ui().Builtins();
    const std::vector<SpritePtr> all{b.white,  b.circle, b.ring,      b.coin,  b.panel,
                                     b.button, b.star,   b.heart,     b.arrow, b.check,
                                     b.lock,   b.cross,  b.playVideo, b.gear,  b.hand};
    for (const SpritePtr& s : all) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->texture, b.Atlas().Texture()) << s->name;
        int opaque = 0, partial = 0;
        for (int y = 0; y < s->rect.w; ++y)
            for (int x = 0; x < s->rect.z; ++x) {
                // In a sprite's rect, x and y are the top left pixel in the atlas, z is the width
                // and w the height.
                const uint8_t a =
                    s->texture->Pixel(static_cast<int>(s->rect.x) + x, static_cast<int>(s->rect.y) + y)[3];
                opaque += a == 255;
                partial += a > 0 && a < 255;
            }
        EXPECT_GT(opaque, 0) << s->name;
        // The white sprite is exempt because a plain fill has no edge that needs partial alpha.
        if (s != b.white) {
            EXPECT_GT(partial, 0) << s->name << " has hard edges";
        }
    }
    EXPECT_EQ(b.panel->border, glm::vec4(28.f));
    EXPECT_GT(b.button->border.x, 0.f);
    // The centre of a ring is empty, the centre of a circle is full.
    auto centreAlpha = [](const SpritePtr& s) {
        return s->texture->Pixel(static_cast<int>(s->rect.x + s->rect.z / 2),
                                 static_cast<int>(s->rect.y + s->rect.w / 2))[3];
    };
    EXPECT_EQ(centreAlpha(b.ring), 0);
    EXPECT_EQ(centreAlpha(b.circle), 255);
}

} // namespace
