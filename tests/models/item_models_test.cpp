// The item and inventory models: what counts as unlocked, what a reset keeps, what the selection
// resolves to, and what their save files hold.
#include "models/inventory_model.h"

#include "core/save_me_ex.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace {

using Models::InventoryModel;
using Models::ItemModel;
using Models::ItemType;

ItemModel MakeItem(const std::string& asset, ItemType type, bool isDefault = false) {
    ItemModel item(asset);
    item.Id = "id-" + asset;
    item.Type = type;
    item.IsDefault = isDefault;
    item.Reset();
    return item;
}

TEST(ItemModelTest, UnlockedAtFullProgressOrWhenDefault) {
    struct Case {
        int progress;
        bool isDefault;
        bool unlocked;
    };
    for (const Case c : {Case{0, true, true}, Case{99, false, false}, Case{99, true, true},
                         Case{100, false, true}, Case{0, false, false}}) {
        ItemModel item = MakeItem("SkinA", ItemType::Skin, c.isDefault);
        item.UnlockProgress = c.progress;
        EXPECT_EQ(item.IsUnlocked(), c.unlocked) << c.progress << " " << c.isDefault;
    }
}

TEST(ItemModelTest, ResetClearsTheStateAndOwnsOnlyTheDefault) {
    for (const bool isDefault : {false, true}) {
        ItemModel item = MakeItem("SkinA", ItemType::Skin, isDefault);
        item.UnlockProgress = 60;
        item.UnlockSuggested = true;
        item.ViewSelected = true;
        item.IsPurchased = !isDefault;
        item.Order = 4;
        item.Reset();
        EXPECT_EQ(item.UnlockProgress, 0);
        EXPECT_FALSE(item.UnlockSuggested);
        EXPECT_FALSE(item.ViewSelected);
        EXPECT_EQ(item.IsPurchased, isDefault);
        EXPECT_EQ(item.Order, 4); // the catalogue stays
    }
}

TEST(ItemModelTest, TheFileHoldsOnlyTheSavedStateAwayFromItsDefaults) {
    testing_support::TempDataDir dir;
    ItemModel item = MakeItem("SkinA", ItemType::Skin);
    EXPECT_EQ(Kernel::SaveMeEx::ToSaveText(item), "{}");
    item.IsPurchased = true;
    item.UnlockProgress = 40;
    item.ViewSelected = true;
    item.Cost = 9;
    EXPECT_EQ(Kernel::SaveMeEx::ToSaveText(item), R"({"IsPurchased":true,"UnlockProgress":40})");
    Kernel::SaveMeEx::SaveMe(item);
    EXPECT_EQ(dir.Read("SkinA.save"), R"({"IsPurchased":true,"UnlockProgress":40})");

    ItemModel again = MakeItem("SkinA", ItemType::Skin);
    again.ViewSelected = true;
    Kernel::SaveMeEx::LoadMe(again);
    EXPECT_TRUE(again.IsPurchased);
    EXPECT_EQ(again.UnlockProgress, 40);
    EXPECT_FALSE(again.ViewSelected);

    // A default item whose file says nothing of ownership comes back owned.
    ItemModel byDefault = MakeItem("SkinA", ItemType::Skin, true);
    dir.Write("SkinA.save", R"({"UnlockProgress":5})");
    Kernel::SaveMeEx::LoadMe(byDefault);
    EXPECT_TRUE(byDefault.IsPurchased);
    // Progress beyond 100 is not a value the file may give.
    dir.Write("SkinA.save", R"({"UnlockProgress":250,"UnlockSuggested":true})");
    Kernel::SaveMeEx::LoadMe(again);
    EXPECT_EQ(again.UnlockProgress, 0);
    EXPECT_TRUE(again.UnlockSuggested);
}

class InventoryModelTest : public ::testing::Test {
protected:
    InventoryModelTest() {
        inventory.Items = {&skin, &rope, &twin};
        twin.Id = skin.Id; // two entries with one id
    }
    ItemModel skin = MakeItem("SkinA", ItemType::Skin);
    ItemModel rope = MakeItem("RopeA", ItemType::Rope);
    ItemModel twin = MakeItem("SkinB", ItemType::Skin);
    InventoryModel inventory;
};

TEST_F(InventoryModelTest, TheSelectionResolvesToTheFirstItemWithItsId) {
    EXPECT_EQ(inventory.SelectedSkin(), nullptr);
    EXPECT_EQ(inventory.SelectedRope(), nullptr);
    inventory.SelectedSkinId = "no such item";
    EXPECT_EQ(inventory.SelectedSkin(), nullptr);
    inventory.SelectedSkinId = skin.Id;
    EXPECT_EQ(inventory.SelectedSkin(), &skin);
    // The type plays no part.
    inventory.SelectedRopeId = skin.Id;
    EXPECT_EQ(inventory.SelectedRope(), &skin);
}

TEST_F(InventoryModelTest, SavingASelectionSetsOnlyItsTypesIdAndRaisesTheEventOnce) {
    std::vector<ItemModel*> raised;
    inventory.ItemSelectedEvent.Subscribe([&](ItemModel& item) { raised.push_back(&item); });
    inventory.SaveSelectItem(rope);
    EXPECT_EQ(inventory.SelectedRopeId, rope.Id);
    EXPECT_FALSE(inventory.SelectedSkinId);
    inventory.SaveSelectItem(twin);
    EXPECT_EQ(inventory.SelectedSkinId, twin.Id);
    EXPECT_EQ(inventory.SelectedRopeId, rope.Id);
    EXPECT_EQ(raised, (std::vector<ItemModel*>{&rope, &twin}));
}

TEST_F(InventoryModelTest, TheFileHoldsTheTwoSelectionsAndLoadingLeavesTheItemsAlone) {
    testing_support::TempDataDir dir;
    Kernel::SaveMeEx::SaveMe(inventory);
    EXPECT_EQ(dir.Read("InventoryModel.save"), "{}");
    inventory.SaveSelectItem(rope);
    inventory.SaveSelectItem(skin);
    Kernel::SaveMeEx::SaveMe(inventory);
    EXPECT_EQ(dir.Read("InventoryModel.save"),
              R"({"SelectedRopeId":"id-RopeA","SelectedSkinId":"id-SkinA"})");
    InventoryModel again;
    again.Items = {&rope};
    Kernel::SaveMeEx::LoadMe(again);
    EXPECT_EQ(again.SelectedSkinId, skin.Id);
    EXPECT_EQ(again.Items, std::vector<ItemModel*>{&rope});
    again.Reset();
    EXPECT_FALSE(again.SelectedSkinId);
    EXPECT_FALSE(again.SelectedRopeId);
}

} // namespace
