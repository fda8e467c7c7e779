// What the player chose in the shop, seen on the rider in a booted game: the skin she wears when a level
// loads and the moment a new one is chosen, and the rope that flicks to every carrier she grabs.
#include "app/autoplay_bot.h"
#include "content/rider_outfits.h"
#include "controllers/shop_controller.h"
#include "core/game_controller.h"
#include "engine/effects/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "tests/app/whole_level_fixture.h"
#include "world/outfit_picker.h"
#include "world/rope_flick.h"
#include "world/rope_pattern.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using whole_level_testing::GameSession;

constexpr float kTrack = 80;

Controllers::ShopController& Shop(GameSession& game) {
    auto* shop = game.Engine().FindObjectOfType<Controllers::ShopController>();
    EXPECT_NE(shop, nullptr);
    return *shop;
}

Models::ItemModel& Item(GameSession& game, const std::string& asset) {
    for (Models::ItemModel* item : Shop(game).Model->Items)
        if (item->AssetName() == asset) return *item;
    ADD_FAILURE() << "no item " << asset;
    return *Shop(game).Model->Items.front();
}

// The outfit the rider's dress wears, by the colour of its material; empty when it matches none.
std::string DressOf(Gameplay::Player& rider) {
    const auto* picker = rider.gameObject().GetComponent<World::OutfitPicker>();
    if (!picker || picker->skinRenderers.empty()) return "";
    const auto& material = picker->skinRenderers.front()->sharedMaterial();
    for (const World::OutfitConfig& outfit : picker->outfits)
        if (outfit.skin == material) return outfit.name;
    return "";
}

bool ShoesOn(Gameplay::Player& rider) {
    return rider.shoeL && rider.shoeL->gameObject().ActiveSelf();
}

struct SkinCase {
    const char* chosen; // bought and chosen before the first level loads; empty: nothing chosen
    const char* worn;
};

class SelectedSkinTest : public ::testing::TestWithParam<SkinCase> {};

TEST_P(SelectedSkinTest, IsWornWhenTheLevelLoadsAndANewChoiceIsWornAtOnce) {
    GameSession game(3, 1, kTrack);
    ASSERT_EQ(game.Error(), "");
    if (*GetParam().chosen) Shop(game).PurchaseItem(Item(game, GetParam().chosen));
    ASSERT_TRUE(game.ReachStartMenu());
    Gameplay::Player* rider = game.Rider();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(DressOf(*rider), GetParam().worn);
    EXPECT_FALSE(ShoesOn(*rider)) << "the heels are the opening scene's";

    // Chosen in the shop while the start screen waits behind it.
    Shop(game).PurchaseItem(Item(game, "SkinMidnight"));
    EXPECT_EQ(DressOf(*rider), "Midnight");
    EXPECT_FALSE(ShoesOn(*rider));
    game.Step(2);
    EXPECT_EQ(DressOf(*rider), "Midnight");

    // The next level's rider is a new one, dressed in the choice too.
    game.Engine().FindObjectOfType<Controllers::GameController>()->RestartLevel(false);
    ASSERT_TRUE(game.RunUntil([&] { return game.Model().State == Models::GameState::Loading; }, 60));
    ASSERT_TRUE(game.ReachStartMenu());
    auto* user = game.Engine().FindObjectOfType<Controllers::UserPlayerController>(true);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(DressOf(*user->gameObject().GetComponent<Gameplay::Player>()), "Midnight");
}

INSTANTIATE_TEST_SUITE_P(Choices, SelectedSkinTest,
                         ::testing::Values(SkinCase{"", "Pink"}, SkinCase{"SkinOcean", "Ocean"},
                                           SkinCase{"SkinLemon", "Lemon"}, SkinCase{"SkinCoral", "Coral"}));

TEST(SelectedRopeTest, FlicksFromHerHandToTheCarrierSheGrabsInItsLookAndIsGoneSoonAfter) {
    GameSession game(3, 2, kTrack);
    ASSERT_EQ(game.Error(), "");
    Models::ItemModel& candy = Item(game, "RopeCandy");
    Shop(game).PurchaseItem(candy);
    ASSERT_TRUE(game.ReachStartMenu());
    Gameplay::Player* rider = game.Rider();
    auto* flick = rider->gameObject().GetComponent<World::RopeFlick>();
    ASSERT_NE(flick, nullptr);
    ASSERT_NE(flick->line, nullptr);
    EXPECT_EQ(flick->line->material.texture, World::RopePattern::TextureName(candy.Rope));
    EXPECT_EQ(flick->Look().pattern, Models::RopePattern::Striped);
    EXPECT_FALSE(flick->line->Enabled()) << "no rope before a grab";

    Gameplay::Rideable* grabbed = nullptr;
    rider->GrabbedEvent.Subscribe([&](Gameplay::Rideable& carrier) { grabbed = &carrier; });
    App::AutoplayBot bot(game.Engine(), game.Finger());
    game.Engine().AddSystem(&bot);
    const bool grab = game.RunUntil([&] { return grabbed != nullptr || game.Ended(); }, 60 * 60);
    ASSERT_TRUE(grab && grabbed) << "the bot grabbed no carrier";
    game.Engine().RemoveSystem(&bot);

    // It shoots out from the hand: after a few frames the tip is well on its way to the seat.
    game.Step(4);
    ASSERT_TRUE(flick->Playing());
    ASSERT_TRUE(flick->line->Enabled());
    const auto points = flick->line->Positions();
    ASSERT_EQ(points.size(), static_cast<size_t>(World::RopeFlick::kPoints));
    EXPECT_LT(glm::distance(points.front(), flick->hand->Position()), 0.05f) << "it leaves her hand";
    const glm::vec3 seat = grabbed->rideAnchor->Position();
    const float tipToSeat = glm::distance(points.back(), seat);
    const float handToSeat = glm::distance(points.front(), seat);
    EXPECT_LT(tipToSeat, handToSeat * 0.6f) << "the tip is on its way to the seat";
    EXPECT_GT(glm::distance(points.front(), points.back()), 0.3f) << "a rope, not a dot";

    // A few tenths of a second later it has reeled in and is gone.
    game.Step(static_cast<int>(World::RopeFlick::Duration() * 60.f) + 2);
    EXPECT_FALSE(flick->Playing());
    EXPECT_FALSE(flick->line->Enabled());

    // A rope chosen now is the next grab's.
    Models::ItemModel& neon = Item(game, "RopeNeon");
    Shop(game).PurchaseItem(neon);
    EXPECT_EQ(flick->line->material.texture, World::RopePattern::TextureName(neon.Rope));
}

} // namespace
