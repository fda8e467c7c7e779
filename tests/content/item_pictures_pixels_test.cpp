// The items' pictures as the game renders them: each skin's rider and each rope's coil on a transparent
// background, pictures that tell the items apart, silhouettes that are dark, rendered once per look.
#include "content/item_pictures.h"
#include "content/item_studio.h"
#include "engine/animation/animation_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "models/item_catalog.h"
#include "tests/engine/render/gl_fixture.h"

#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

// The average colour of the picture's opaque pixels and how much of it they cover.
struct Coverage {
    glm::vec3 mean{0.f};
    float covered = 0.f; // share of the pixels with alpha over half
    float brightest = 0.f;
};

Coverage Measure(const engine::Image& image) {
    Coverage c;
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.Pixel(x, y);
            if (p[3] < 128) continue;
            const glm::vec3 rgb(p[0], p[1], p[2]);
            c.mean += rgb;
            c.brightest = std::max(c.brightest, (rgb.r + rgb.g + rgb.b) / 3.f);
            ++n;
        }
    if (n) c.mean /= static_cast<float>(n);
    c.covered = static_cast<float>(n) / static_cast<float>(image.width * image.height);
    return c;
}

// Of the pixels either picture covers, the share that differ by more than a faint shade.
float ShareDiffering(const engine::Image& a, const engine::Image& b) {
    int covered = 0, differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t *p = a.Pixel(x, y), *q = b.Pixel(x, y);
            if (p[3] < 128 && q[3] < 128) continue;
            ++covered;
            const float d =
                glm::distance(glm::vec4(p[0], p[1], p[2], p[3]), glm::vec4(q[0], q[1], q[2], q[3]));
            differing += d > 40.f;
        }
    return covered ? static_cast<float>(differing) / static_cast<float>(covered) : 0.f;
}

class ItemPicturesPixels : public render_testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        Engine().Service<engine::Renderer>();
        Models::ItemCatalogResult read = Models::ReadItemCatalog(Models::ItemCatalogPath());
        ASSERT_EQ(read.error, "");
        items = std::move(read.items);
    }

    static void Dump(const engine::ui::SpritePtr& sprite) {
        if (const char* dump = std::getenv("RENDER_TEST_DUMP"); dump && sprite)
            engine::Screenshot::WritePng(*sprite->texture, std::string(dump) + sprite->name + ".png");
    }

    std::vector<std::unique_ptr<Models::ItemModel>> items;
};

TEST_F(ItemPicturesPixels, EveryItemGetsItsPicturesAndTheyTellTheItemsApart) {
    if (Content::FillItemPictures(Engine(), items) > 0) {
        // Animators take turns by the order they joined the animation system: a rider posed for her
        // picture must not join, or a run that draws would play differently from one that does not.
        EXPECT_EQ(Engine().FindService<engine::AnimationSystem>(), nullptr);
    }
    for (const auto& item : items) {
        SCOPED_TRACE(item->AssetName());
        ASSERT_TRUE(item->Thumb && item->UnlockFull && item->UnlockEmpty);
        for (const auto& sprite : {item->Thumb, item->UnlockFull, item->UnlockEmpty})
            Dump(sprite);
        const engine::Image& full = *item->UnlockFull->texture;
        const engine::Image& empty = *item->UnlockEmpty->texture;
        EXPECT_EQ(full.width, Content::ItemStudio::kPictureSize);
        EXPECT_EQ(item->Thumb->texture->width, Content::ItemStudio::kPictureSize / 2) << "tile size";
        EXPECT_EQ(empty.width, full.width);
        EXPECT_EQ(item->UnlockFull->PixelSize(), glm::vec2(full.width, full.height));

        // The item stands out on a clear background and fills a good part of the frame.
        EXPECT_EQ(full.Pixel(0, 0)[3], 0);
        EXPECT_EQ(full.Pixel(full.width - 1, full.height - 1)[3], 0);
        const Coverage f = Measure(full), e = Measure(empty), t = Measure(*item->Thumb->texture);
        EXPECT_GT(f.covered, 0.06f);
        EXPECT_LT(f.covered, 0.7f);
        // The silhouette is the same shape, flat and dark.
        EXPECT_NEAR(e.covered, f.covered, 0.01f);
        EXPECT_LT(e.brightest, 45.f);
        EXPECT_GT(f.brightest, 120.f) << "the item itself is lit";
        EXPECT_LT(glm::distance(t.mean, f.mean), 12.f) << "the thumbnail is the same picture";
    }
    // No two items of a kind look alike: a good share of their pictures differs plainly.
    for (size_t a = 0; a < items.size(); ++a)
        for (size_t b = a + 1; b < items.size(); ++b)
            if (items[a]->Type == items[b]->Type) {
                EXPECT_GT(ShareDiffering(*items[a]->Thumb->texture, *items[b]->Thumb->texture), 0.08f)
                    << items[a]->AssetName() << " and " << items[b]->AssetName();
            }
}

TEST_F(ItemPicturesPixels, EachLookIsRenderedOncePerProcessAndTheStudioLeavesNothingBehind) {
    Content::FillItemPictures(Engine(), items);
    const engine::ui::SpritePtr first = items.front()->Thumb;
    Models::ItemCatalogResult again = Models::ReadItemCatalog(Models::ItemCatalogPath());
    EXPECT_EQ(Content::FillItemPictures(Engine(), again.items), 0) << "all cached";
    EXPECT_EQ(again.items.front()->Thumb, first);
    EXPECT_EQ(Engine().Find("ItemStudio"), nullptr);

    // The next frame draws the scene as if the studio had never been there.
    MakeCamera({0, 1, -4}, {0, 1, 0}, {0.2f, 0.4f, 0.6f, 1.f});
    Draw();
    EXPECT_EQ(Count(0, 0, kSize, kSize,
                    [](const render_testing::Rgb& c) {
                        return std::abs(c.r - 51) > 3 || std::abs(c.g - 102) > 3 || std::abs(c.b - 153) > 3;
                    }),
              0);
}

} // namespace
