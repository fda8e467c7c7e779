// Reading the item catalogue: the shipped file, and what a broken file is told.
#include "models/item_catalog.h"

#include "engine/core/paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Models::ItemType;

TEST(ItemCatalogTest, TheShippedCatalogueHasEnoughSkinsAndRopesWithOneDefaultEach) {
    const Models::ItemCatalogResult result = Models::ReadItemCatalog(Models::ItemCatalogPath());
    ASSERT_TRUE(result.error.empty()) << result.error;
    int skins = 0, ropes = 0, defaultSkins = 0, defaultRopes = 0, unlockable = 0;
    for (const auto& item : result.items) {
        (item->Type == ItemType::Skin ? skins : ropes)++;
        if (item->IsDefault) (item->Type == ItemType::Skin ? defaultSkins : defaultRopes)++;
        if (item->Unlockable) ++unlockable;
        // Fresh from the catalogue: only the defaults are owned.
        EXPECT_EQ(item->IsPurchased, item->IsDefault) << item->AssetName();
    }
    EXPECT_GE(skins, 8);
    EXPECT_GE(ropes, 6);
    EXPECT_EQ(defaultSkins, 1);
    EXPECT_EQ(defaultRopes, 1);
    EXPECT_GT(unlockable, 0);
}

TEST(ItemCatalogTest, ProblemsNameTheKeyAndWhatIsWrong) {
    const std::string skin =
        R"({"asset":"SkinA","Id":"a","ItemName":"A","Rarity":0,"Type":0,"SkinMaterial":"Pink",
        "Cost":0,"Currency":1,"RewardedDiscountPercent":0,"Order":0,"IsDefault":true,"Unlockable":false,
        "UnlockOrder":0,"UnlockAmount":0})";
    const std::string rope = R"({"asset":"RopeA","Id":"r","ItemName":"R","Rarity":0,"Type":1,
        "Rope":{"primary":[1,0,0],"secondary":[0,0,1],"pattern":"Striped"},"Cost":500,"Currency":0,
        "RewardedDiscountPercent":50,"Order":0,"IsDefault":true,"Unlockable":false,"UnlockOrder":0,"UnlockAmount":0})";
    // The two good entries and a third: the skin with members replaced (a null value removes one).
    const auto with = [&](const nlohmann::json& changes) {
        nlohmann::json entry = nlohmann::json::parse(skin);
        entry["asset"] = "SkinB";
        entry["Id"] = "b";
        for (const auto& [key, value] : changes.items())
            if (value.is_null())
                entry.erase(key);
            else
                entry[key] = value;
        return R"({"Items":[)" + skin + "," + rope + "," + entry.dump() + "]}";
    };
    const auto notDefault = [](const std::string& entry) {
        nlohmann::json e = nlohmann::json::parse(entry);
        e["IsDefault"] = false;
        return e.dump();
    };
    struct Case {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {R"({"Items":[]})", "Items must be an array of 2 to 200 entries"},
        {with({{"asset", "../GameModel"}}), "Items[2].asset holds '.'"},
        {with({{"asset", "GameModel"}}), "Items[2].asset must start with \"Skin\""},
        {with({{"asset", "Skin"}}), "Items[2].asset must start with \"Skin\" followed by a name"},
        {with({{"asset", "SkinA"}}), "Items[2].asset \"SkinA\" names an earlier item too"},
        {with({{"Id", "a"}}), "Items[2].Id \"a\" is an earlier item's id too"},
        {with({{"Id", ""}}), "Items[2].Id is empty"},
        {with({{"Type", 2}}), "Items[2].Type must be a whole number from 0 to 1"},
        {with({{"Rarity", 6}}), "Items[2].Rarity must be a whole number from 0 to 5"},
        {with({{"SkinMaterial", nullptr}}), "Items[2].SkinMaterial is missing"},
        {with({{"SkinMaterial", ""}}), "Items[2].SkinMaterial is empty"},
        {with({{"Cost", -1}}), "Items[2].Cost must be a whole number from 0 to 1000000"},
        {with({{"RewardedDiscountPercent", 101}}), "Items[2].RewardedDiscountPercent must be a whole number"},
        {with({{"Unlockable", true}, {"UnlockAmount", 0}}),
         "Items[2].UnlockAmount must be a whole number from 1"},
        {with({{"Type", 1}, {"asset", "RopeB"}}), "Items[2].Rope is missing"},
        {with({{"Type", 1}, {"asset", "RopeB"}, {"Rope", {{"primary", {1, 0}}}}}), "Items[2].Rope.primary"},
        {with({{"Type", 1},
               {"asset", "RopeB"},
               {"Rope", {{"primary", {1, 0, 0}}, {"secondary", {0, 2, 0}}, {"pattern", "Plain"}}}}),
         "Items[2].Rope.secondary[1] must be a number from 0 to 1"},
        {with({{"Type", 1},
               {"asset", "RopeB"},
               {"Rope", {{"primary", {1, 0, 0}}, {"secondary", {0, 1, 0}}, {"pattern", "Tartan"}}}}),
         "Items[2].Rope.pattern is \"Tartan\""},
        {R"({"Items":[)" + skin + "," + notDefault(rope) + "]}", "has no default rope"},
        {R"({"Items":[)" + notDefault(skin) + "," + rope + "]}", "has no default skin"},
    };
    for (const Case& c : cases) {
        const Models::ItemCatalogResult result = Models::ParseItemCatalog(c.text);
        EXPECT_NE(result.error.find(c.problem), std::string::npos) << c.text << "\n" << result.error;
        EXPECT_TRUE(result.items.empty());
    }
    const Models::ItemCatalogResult ok = Models::ParseItemCatalog(with({}));
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_EQ(ok.items.size(), 3u);
    EXPECT_EQ(ok.items[1]->Rope.pattern, Models::RopePattern::Striped);
    EXPECT_EQ(ok.items[1]->Rope.primary.x, 1.f);
    EXPECT_EQ(ok.items[2]->AssetName(), "SkinB");
}

} // namespace
