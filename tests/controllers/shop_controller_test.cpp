// The shop's rules: prices, buying a random rope, the choices, the unlock chain and the skin on offer,
// with every change saved to its model's file.
#include "controllers/shop_controller.h"

#include "tests/support/shop_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using Models::ItemModel;
using Models::ItemType;

// Runs the shop controller against a small catalogue and a folder of save files. A test adds its
// items first and then calls Open, because creating the controller resets the items and loads
// their files; after that it changes money, ownership or progress directly and checks return
// values, models and saved text. The rope helpers here set up and count ownership without going
// through a purchase.
class ShopControllerTest : public testing_support::ShopFixture {
protected:
    // The default rope and five more.
    void SixRopes() {
        Rope("RopeJute", 0, true);
        for (int i = 1; i <= 5; ++i)
            Rope("Rope" + std::to_string(i), i);
    }
    // Marks the first ropes of the inventory as owned. The type is tested before the counter is
    // lowered, so skins do not use up the count. It never clears a flag, which is why the table
    // tests reset ownership before calling it.
    void Own(int ropes) {
        for (ItemModel* item : assets_.inventory.Items)
            if (item->Type == ItemType::Rope && ropes-- > 0) item->IsPurchased = true;
    }
    int OwnedRopes() {
        int owned = 0;
        for (ItemModel* item : assets_.inventory.Items)
            owned += item->Type == ItemType::Rope && item->IsPurchased;
        return owned;
    }
};

TEST_F(ShopControllerTest, RopePricesGrowWithTheRopesOwned) {
    SixRopes();
    Controllers::ShopController& shop = Open();
    struct Case {
        int unlockPrice, discount, owned, full, rewarded;
    };
    // The full price is the unlock price times the ropes owned, and the discount is the percentage
    // still paid: 500 at 33 gives 165, three ropes at 33 give 495 of 1500, and 0 gives a price of
    // 0. Halves go to the even number, so 7.5 becomes 8.
    const Case cases[] = {
        {500, 50, 1, 500, 250},  {500, 50, 2, 1000, 500}, {500, 33, 1, 500, 165},
        {500, 33, 3, 1500, 495}, {5, 50, 1, 5, 2}, // 2.5 goes to the even neighbour
        {5, 50, 3, 15, 8},       {500, 0, 2, 1000, 0},
    };
    // The prices change after Open, so the controller has to work them out from the globals and
    // the ownership flags at each call.
    for (const Case& c : cases) {
        assets_.globals.RopeUnlockPrice = c.unlockPrice;
        assets_.globals.RopeUnlockRewardedDiscount = c.discount;
        // Clears the default rope too, so that Own counts from zero.
        for (ItemModel* item : assets_.inventory.Items)
            item->IsPurchased = false;
        Own(c.owned);
        EXPECT_EQ(shop.GetRopeUnlockPrice(false), c.full)
            << c.unlockPrice << " " << c.discount << " " << c.owned;
        EXPECT_EQ(shop.GetRopeUnlockPrice(true), c.rewarded)
            << c.unlockPrice << " " << c.discount << " " << c.owned;
    }
}

// The money must cover the price that the purchase then charges: with 600 coins and two ropes owned
// the next rope costs 1000 and cannot be bought.
TEST_F(ShopControllerTest, ARopeIsBoughtOnlyWhenTheMoneyCoversItsPrice) {
    SixRopes();
    Controllers::ShopController& shop = Open();
    struct Case {
        int money, owned;
        bool discount;
        bool bought;
        int moneyAfter;
    };
    // The pairs 1000 and 999, and 500 and 499, sit on either side of the price: having exactly
    // enough is enough. With one rope owned, 750 pays the full 500 and keeps 250, and 300 pays the
    // reduced 250 and keeps 50.
    const Case cases[] = {
        {600, 2, false, false, 600}, {1000, 2, false, true, 0},  {999, 2, false, false, 999},
        {500, 2, true, true, 0},     {499, 2, true, false, 499}, {750, 1, false, true, 250},
        {300, 1, true, true, 50},
    };
    for (const Case& c : cases) {
        for (ItemModel* item : assets_.inventory.Items)
            item->IsPurchased = false;
        Own(c.owned);
        Game().Money = c.money;
        // The query takes a percentage while the purchase takes a flag. A percentage of 0 asks
        // about the full price here: 600 coins are refused a rope that costs 1000.
        const int percent = c.discount ? assets_.globals.RopeUnlockRewardedDiscount : 0;
        // Asked before the purchase, which changes both the money and the next price.
        EXPECT_EQ(shop.CanUnlockRandomRope(percent), c.bought) << c.money << " " << c.owned;
        ItemModel* rope = shop.UnlockRandomRope(c.discount);
        EXPECT_EQ(rope != nullptr, c.bought) << c.money << " " << c.owned;
        EXPECT_EQ(Game().Money, c.moneyAfter) << c.money << " " << c.owned;
        // The flag adds 1 for a purchase and 0 for a refusal, so a refusal must leave ownership
        // alone.
        EXPECT_EQ(OwnedRopes(), c.owned + c.bought);
        if (rope) {
            EXPECT_EQ(shop.GetSelectedRope(), rope);
        }
    }
}

TEST_F(ShopControllerTest, ABoughtRopeIsOwnedChosenAndSavedWithTheMoney) {
    SixRopes();
    Controllers::ShopController& shop = Open();
    Game().Money = 700;
    ItemModel* rope = shop.UnlockRandomRope(false);
    ASSERT_NE(rope, nullptr);
    EXPECT_NE(rope->AssetName(), "RopeJute");
    // Compared as a whole: the file holds only the value that differs from a new item, with no
    // unlock progress in it.
    EXPECT_EQ(dir_.Read(rope->AssetName() + ".save"), R"({"IsPurchased":true})");
    EXPECT_EQ(dir_.Read("InventoryModel.save"), R"({"SelectedRopeId":")" + rope->Id + "\"}");
    // One rope is owned, so the price is 500 and 700 - 500 leaves 200.
    EXPECT_NE(dir_.Read("GameModel.save").find("\"Money\":200"), std::string::npos);

    // The picks are spread over the ropes not owned yet.
    std::set<std::string> picked;
    // Drawing does not buy, so the pool stays at four: six ropes less the default and the one just
    // bought. With even odds, 60 draws miss one of the four less than once in a million runs.
    for (int i = 0; i < 60; ++i)
        picked.insert(shop.GetRandomPurchasableRope()->AssetName());
    EXPECT_EQ(picked.size(), 4u);
    EXPECT_FALSE(picked.contains(rope->AssetName()));
}

TEST_F(ShopControllerTest, WithEveryRopeOwnedNothingIsForSale) {
    SixRopes();
    Controllers::ShopController& shop = Open();
    Own(6);
    // Far more than any price here, so the refusals below can only come from there being no rope
    // left.
    Game().Money = 1000000;
    EXPECT_FALSE(shop.HasUnlockableRopes());
    EXPECT_FALSE(shop.CanUnlockRandomRope(0));
    EXPECT_FALSE(shop.CanUnlockRandomRope(50));
    EXPECT_EQ(shop.UnlockRandomRope(false), nullptr);
    EXPECT_EQ(Game().Money, 1000000);
}

TEST_F(ShopControllerTest, OnlyAnOwnedItemBecomesTheChoice) {
    ItemModel& first = Skin("SkinFirst", 0, true);
    Skin("SkinSecond", 1, true);
    ItemModel& locked = Skin("SkinLocked", 2);
    Rope("RopeJute", 0, true);
    Controllers::ShopController& shop = Open();
    // Nothing has been chosen yet, so the controller falls back to the first skin.
    EXPECT_EQ(shop.GetSelectedSkin(), &first);
    // Choosing an item that is not owned is ignored, and no file is written for it.
    shop.SaveSelectedItem(locked);
    EXPECT_EQ(shop.GetSelectedSkin(), &first);
    EXPECT_FALSE(dir_.Exists("InventoryModel.save"));
    // An id that matches no item falls back in the same way as no choice at all.
    Inventory().SelectedSkinId = "gone";
    EXPECT_EQ(shop.GetSelectedSkin(), &first);
    // A purchase also makes the item the choice, so two files are written: the item's and the
    // inventory's.
    shop.PurchaseItem(locked);
    EXPECT_EQ(shop.GetSelectedSkin(), &locked);
    EXPECT_EQ(dir_.Read("SkinLocked.save"), R"({"IsPurchased":true})");
    EXPECT_EQ(dir_.Read("InventoryModel.save"), R"({"SelectedSkinId":"id-SkinLocked"})");
    EXPECT_FALSE(shop.CanUnlockAnySkin());
}

TEST_F(ShopControllerTest, SelectOrdersOneTypeByOrderKeepingTheCatalogueOrderOnTies) {
    ItemModel& c = Skin("SkinC", 2);
    ItemModel& a = Skin("SkinA", 1);
    Rope("RopeA", 0, true);
    ItemModel& b = Skin("SkinB", 1);
    Controllers::ShopController& shop = Open();
    // SkinA and SkinB share order 1 and keep the sequence in which they were added, ahead of SkinC
    // with order 2. The rope has order 0 but is of another type, so it is left out.
    EXPECT_EQ(shop.Select(ItemType::Skin), (std::vector<ItemModel*>{&a, &b, &c}));
    EXPECT_EQ(shop.Select(ItemType::Rope).size(), 1u);
}

TEST_F(ShopControllerTest, TheUnlockChainAdvancesTheLowestOrderFirstAndStopsAtFull) {
    Skin("SkinDefault", 0, true);
    ItemModel& later = Add({.asset = "SkinLater", .unlockable = true, .unlockOrder = 2, .unlockAmount = 50});
    ItemModel& first = Add({.asset = "SkinFirst", .unlockable = true, .unlockOrder = 1, .unlockAmount = 10});
    ItemModel& tie = Add({.asset = "SkinTie", .unlockable = true, .unlockOrder = 1, .unlockAmount = 40});
    ItemModel& rope = Add({.asset = "RopeChain",
                           .type = ItemType::Rope,
                           .isDefault = false,
                           .unlockable = true,
                           .unlockOrder = 3,
                           .unlockAmount = 100});
    Rope("RopeJute", 0, true);
    Controllers::ShopController& shop = Open();

    // A step of 10 from 95 would give 105; the progress is held at 100.
    first.UnlockProgress = 95;
    EXPECT_EQ(shop.GetCurrentUnlockableItem(), &first); // earlier in the catalogue than its tie
    shop.IncreaseUnlockProgress();
    EXPECT_EQ(first.UnlockProgress, 100);
    EXPECT_TRUE(first.IsUnlocked());
    // Unlocked and owned are separate states: completing the chain does not hand over the item.
    EXPECT_FALSE(first.IsPurchased);
    EXPECT_EQ(dir_.Read("SkinFirst.save"), R"({"UnlockProgress":100})");
    EXPECT_EQ(shop.GetCurrentUnlockableItem(), &tie);
    // Steps of 40 give 40, 80 and then 100 instead of 120, after which the chain moves on to order
    // 2.
    for (int i = 0; i < 3; ++i)
        shop.IncreaseUnlockProgress();
    EXPECT_EQ(tie.UnlockProgress, 100);
    EXPECT_EQ(shop.GetCurrentUnlockableItem(), &later);
    // Two steps of 50 complete SkinLater exactly; the rope then needs a single step of 100.
    shop.IncreaseUnlockProgress();
    shop.IncreaseUnlockProgress();
    EXPECT_EQ(shop.GetCurrentUnlockableItem(), &rope);
    shop.IncreaseUnlockProgress();
    EXPECT_EQ(shop.GetCurrentUnlockableItem(), nullptr);
    shop.IncreaseUnlockProgress(); // nothing left: changes nothing
    EXPECT_EQ(rope.UnlockProgress, 100);
}

TEST_F(ShopControllerTest, TheSkinOnOfferIsUnlockedNotOwnedAndNotOfferedBefore) {
    Skin("SkinDefault", 0, true);
    ItemModel& owned = Skin("SkinOwned");
    ItemModel& declined = Skin("SkinDeclined");
    ItemModel& rope = Rope("RopeUnlocked");
    ItemModel& next = Skin("SkinNext");
    Rope("RopeJute", 0, true);
    Controllers::ShopController& shop = Open();
    // Sets the progress directly, so the items count as unlocked without passing through the
    // chain.
    for (ItemModel* item : {&owned, &declined, &rope, &next})
        item->UnlockProgress = 100;
    owned.IsPurchased = true;
    // SkinOwned comes earlier in the catalogue and is unlocked as well, but it is passed over
    // because it is already bought.
    EXPECT_EQ(shop.GetLastUnlockedItemToShow(), &declined);
    shop.SuggestUnlock(declined);
    // The offer is remembered in the item's file, so a skin that was turned down is not offered
    // again after a restart.
    EXPECT_EQ(dir_.Read("SkinDeclined.save"), R"({"UnlockProgress":100,"UnlockSuggested":true})");
    EXPECT_EQ(shop.GetLastUnlockedItemToShow(), &next); // the rope is never offered
    shop.SuggestUnlock(next);
    EXPECT_EQ(shop.GetLastUnlockedItemToShow(), nullptr);
    // The unlock screen's offer: skins first, then a rope the chain completed, each once.
    EXPECT_EQ(shop.GetUnlockToOffer(), &rope);
    EXPECT_EQ(shop.GetLastUnlockedRopeToShow(), &rope);
    shop.SuggestUnlock(rope);
    EXPECT_EQ(shop.GetUnlockToOffer(), nullptr);
    EXPECT_EQ(shop.GetLastUnlockedRopeToShow(), nullptr) << "the default rope is owned, not on offer";
}

TEST_F(ShopControllerTest, CompletingAnUnlockAndBuyingAreAnnounced) {
    Skin("SkinDefault", 0, true);
    ItemModel& star = Add({.asset = "SkinStar", .unlockable = true, .unlockOrder = 1, .unlockAmount = 60});
    Rope("RopeJute", 0, true);
    Controllers::ShopController& shop = Open();
    // The three handlers write to one list, which makes the order between the shop's events and
    // the inventory's event part of the check.
    std::vector<std::string> heard;
    shop.ItemUnlockedEvent.Subscribe(
        [&](ItemModel& item) { heard.push_back("unlocked " + item.AssetName()); });
    shop.ItemPurchasedEvent.Subscribe(
        [&](ItemModel& item) { heard.push_back("bought " + item.AssetName()); });
    Inventory().ItemSelectedEvent.Subscribe(
        [&](ItemModel& item) { heard.push_back("selected " + item.AssetName()); });
    shop.IncreaseUnlockProgress();
    EXPECT_TRUE(heard.empty()) << "60 % is not yet unlocked";
    // The second step of 60 reaches the cap and announces the unlock; the third finds nothing in
    // the chain and must not announce it again.
    shop.IncreaseUnlockProgress();
    shop.IncreaseUnlockProgress(); // nothing left in the chain
    shop.PurchaseItem(star);
    // The purchase is announced before the selection it causes.
    EXPECT_EQ(heard, (std::vector<std::string>{"unlocked SkinStar", "bought SkinStar", "selected SkinStar"}));
}

TEST_F(ShopControllerTest, CreationLoadsEveryFileAndABrokenFileCostsOnlyItsItem) {
    ItemModel& pink = Skin("SkinPink", 0, true);
    ItemModel& ocean = Skin("SkinOcean", 1);
    ItemModel& mint = Skin("SkinMint", 2);
    Rope("RopeJute", 0, true);
    // The files must be in place before Open, which is when they are read.
    dir_.Write("SkinOcean.save", R"({"IsPurchased":true,"UnlockProgress":100})");
    // Cut off in the middle of a value, so it does not parse.
    dir_.Write("SkinMint.save", R"({"IsPurchased":tru)");
    dir_.Write("InventoryModel.save", R"({"SelectedSkinId":"id-SkinOcean"})");
    mint.UnlockProgress = 30; // from before the load: the load starts from a reset
    Controllers::ShopController& shop = Open();
    EXPECT_TRUE(ocean.IsPurchased);
    EXPECT_EQ(shop.GetSelectedSkin(), &ocean);
    EXPECT_TRUE(pink.IsPurchased);
    EXPECT_FALSE(mint.IsPurchased);
    EXPECT_EQ(mint.UnlockProgress, 0);
    // The unreadable file is moved aside under a new name rather than deleted, and its item starts
    // as new while the other files still load.
    EXPECT_FALSE(dir_.Exists("SkinMint.save"));
    EXPECT_EQ(dir_.Names("SkinMint.save.corrupt-").size(), 1u);

    // With no files at all: nothing chosen, only the defaults owned.
    std::filesystem::remove_all(dir_.Path());
    std::filesystem::create_directories(dir_.Path());
    Relaunch();
    Open();
    // The inventory itself reports only a saved choice, so it gives null here; falling back to the
    // first skin is done by the controller's own getter.
    EXPECT_EQ(Inventory().SelectedSkin(), nullptr);
    EXPECT_EQ(Inventory().SelectedRope(), nullptr);
    EXPECT_TRUE(pink.IsPurchased);
    // The item objects outlive the relaunch, so this shows that loading clears what the earlier
    // files had set.
    EXPECT_FALSE(ocean.IsPurchased);
    EXPECT_EQ(ocean.UnlockProgress, 0);
}

} // namespace
