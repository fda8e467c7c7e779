// The user's rider dressed from the shop's choice, in the cases a booted game rarely meets: an outfit
// given for the run wins over the choice, and a save edited by hand that chooses what she cannot wear.
#include "content/carrier_templates.h"
#include "content/rider_templates.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/shop_fixture.h"
#include "world/outfit_picker.h"
#include "world/rope_flick.h"

#include <gtest/gtest.h>

namespace {

class WornItemsTest : public testing_support::ShopFixture {
protected:
    WornItemsTest() {
        Skin("SkinPink", 0, true).SkinMaterial = "Pink";
        Skin("SkinOcean", 1).SkinMaterial = "Ocean";
        Skin("SkinSunset", 2).SkinMaterial = "Sunset";
        Rope("RopeJute", 0, true).Rope.pattern = Models::RopePattern::Braided;
        Rope("RopeCandy", 1).Rope.pattern = Models::RopePattern::Striped;
    }
    ~WornItemsTest() override {
        // The rider lets go of the inventory before the test's models go.
        if (rider_) Engine().DestroyNow(*rider_);
    }

    Models::ItemModel& Named(const std::string& asset) {
        for (const auto& item : assets_.items)
            if (item->AssetName() == asset) return *item;
        throw std::runtime_error(asset);
    }

    World::OutfitPicker& Build(const std::string& outfit = {}) {
        rider_ =
            Content::BuildUserRider(*Engine().Scenes().GetActiveScene(),
                                    Content::CarrierTemplate(Content::CarrierKind::SteadyWalker()), outfit);
        return *rider_->GetComponent<World::OutfitPicker>();
    }
    World::RopeFlick& Flick() { return *rider_->GetComponent<World::RopeFlick>(); }

    engine::GameObject* rider_ = nullptr;
};

TEST_F(WornItemsTest, AnOutfitGivenForTheRunWinsOverEveryChoiceButTheRopeStillFollows) {
    Controllers::ShopController& shop = Open();
    shop.PurchaseItem(Named("SkinOcean"));
    World::OutfitPicker& outfits = Build("Violet");
    EXPECT_EQ(outfits.current, "Violet");
    shop.PurchaseItem(Named("SkinSunset"));
    EXPECT_EQ(outfits.current, "Violet");
    shop.PurchaseItem(Named("RopeCandy"));
    EXPECT_EQ(Flick().Look().pattern, Models::RopePattern::Striped);
}

// Only owned items are ever stored, but a save file may say anything: what she cannot wear is the
// default's.
TEST_F(WornItemsTest, AChoiceNotOwnedOrOfTheWrongKindWearsTheDefault) {
    Open();
    for (const char* chosen : {"SkinOcean", "RopeCandy"}) {
        Inventory().SelectedSkinId = Named(chosen).Id;
        Inventory().SelectedRopeId = Named("SkinSunset").Id;
        EXPECT_EQ(Build().current, "Pink") << chosen;
        EXPECT_EQ(Flick().Look().pattern, Models::RopePattern::Braided) << "the default rope";
        Engine().DestroyNow(*rider_);
        rider_ = nullptr;
    }
}

} // namespace
