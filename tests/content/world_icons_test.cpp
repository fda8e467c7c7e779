// The worlds' icons: one per world number of the catalogue, each painted in its world's sky.
#include "content/world_icons.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Content::DrawWorldIcons;

std::vector<Kernel::SceneWrapper> LevelsOfWorlds(const std::vector<int>& worlds) {
    std::vector<Kernel::SceneWrapper> levels;
    for (int world : worlds) {
        Kernel::SceneWrapper entry;
        entry.world = world;
        levels.push_back(entry);
    }
    return levels;
}

Content::LevelTuning Skies(const std::vector<Content::WorldSky>& skies) {
    Content::LevelTuning tuning;
    tuning.worlds = skies;
    return tuning;
}

// The colour of an icon at a point of its badge, x and y from -1 to 1 with y up.
glm::ivec4 At(const engine::ui::Sprite& icon, float x, float y) {
    const int px = static_cast<int>(icon.rect.x + (x + 1) / 2 * icon.rect.z);
    const int py = static_cast<int>(icon.rect.y + (1 - y) / 2 * icon.rect.w);
    const uint8_t* p = icon.texture->Pixel(px, py);
    return {p[0], p[1], p[2], p[3]};
}

void ExpectColor(glm::ivec4 pixel, glm::vec4 color, const std::string& where) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pixel[i], color[i] * 255, 12) << where << ", channel " << i;
    EXPECT_EQ(pixel[3], 255) << where;
}

TEST(WorldIcons, EachWorldIsABadgeInItsOwnSkyWithAWhiteRim) {
    const Content::WorldSky sea{{0.86f, 0.96f, 1.f, 1.f}, {0.24f, 0.6f, 1.f, 1.f}};
    const Content::WorldSky dusk{{1.f, 0.9f, 0.78f, 1.f}, {0.98f, 0.5f, 0.42f, 1.f}};
    const std::vector<engine::ui::SpritePtr> icons =
        DrawWorldIcons(LevelsOfWorlds({0, 0, 1}), Skies({sea, dusk}));
    ASSERT_EQ(icons.size(), 2u);
    for (size_t world = 0; world < icons.size(); ++world) {
        const engine::ui::Sprite& icon = *icons[world];
        const Content::WorldSky& sky = world == 0 ? sea : dusk;
        const std::string name = "world " + std::to_string(world);
        ExpectColor(At(icon, 0, 0.78f), sky.top, name + " near the top");
        ExpectColor(At(icon, 0, -0.78f), sky.bottom, name + " near the bottom");
        ExpectColor(At(icon, 0.92f, 0), glm::vec4(1), name + " on the rim");
        EXPECT_EQ(At(icon, 0.95f, 0.95f).a, 0) << name << ": the corner is clear";
    }
    EXPECT_NE(At(*icons[0], 0, 0), At(*icons[1], 0, 0)) << "the emblems differ";
}

TEST(WorldIcons, EveryWorldNumberUpToTheHighestHasItsOwnSprite) {
    // Worlds 1 and 3 are not in the catalogue; the sixth world has the first one's look (one sky, five
    // emblems), so it shares its pixels but not its sprite.
    const std::vector<engine::ui::SpritePtr> icons =
        DrawWorldIcons(LevelsOfWorlds({0, 2, 5, 4}), Skies({Content::WorldSky{}}));
    ASSERT_EQ(icons.size(), 6u);
    for (size_t i = 0; i < icons.size(); ++i) {
        ASSERT_NE(icons[i], nullptr) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(icons[i], icons[j]) << i << " and " << j;
    }
    EXPECT_EQ(icons[5]->rect, icons[0]->rect);
    EXPECT_EQ(icons[5]->texture, icons[0]->texture);
    EXPECT_NE(icons[4]->rect, icons[0]->rect);
}

TEST(WorldIcons, AnEmptyCatalogueStillHasTheFirstWorldsIcon) {
    EXPECT_EQ(DrawWorldIcons({}, Skies({})).size(), 1u);
}

} // namespace
