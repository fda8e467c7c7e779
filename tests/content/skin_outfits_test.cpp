// Every skin of the shop dresses the rider in one of her outfits; the boot refuses a catalogue whose skin
// names none, saying which file and which entry.
#include "content/game_boot.h"
#include "content/rider_outfits.h"
#include "engine/core/paths.h"
#include "models/item_catalog.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_data.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

// Checks that catalogue skins and rider outfits match in both directions, then that a boot with a
// bad name is refused. The first test pairs the shipped items with the outfit names through a set;
// the fixture below boots from an altered copy of the data and searches the returned error text.
// The data path is shared state: the constructor redirects it and the destructor puts it back, so
// Misspell has to run between construction and BootGame.
TEST(SkinOutfitsTest, EveryShippedSkinNamesAnOutfitAndEveryOutfitIsSomeSkin) {
    const Models::ItemCatalogResult read = Models::ReadItemCatalog(Models::ItemCatalogPath());
    ASSERT_EQ(read.error, "");
    std::set<std::string> dressed;
    for (const auto& item : read.items)
        if (item->Type == Models::ItemType::Skin) {
            EXPECT_NE(Content::FindRiderOutfit(item->SkinMaterial), nullptr) << item->AssetName();
            EXPECT_TRUE(dressed.insert(item->SkinMaterial).second) << "two skins dress her alike";
        }
    for (const std::string& outfit : Content::RiderOutfitNames())
        EXPECT_EQ(dressed.count(outfit), 1u) << outfit << " is no skin's";
}

// The shipped data copied, with one skin's outfit misspelt.
class UnknownOutfitBootTest : public testing_support::GameData, public testing_support::EngineFixture {
protected:
    // The member initialiser reads the path before the body replaces it, so previousData serves
    // both as the source of the copy and as the value to restore.
    UnknownOutfitBootTest() : previousData(engine::Paths::DataPath()) {
        std::filesystem::copy(previousData, dir.Path() / "data", std::filesystem::copy_options::recursive);
        engine::Paths::SetDataPath((dir.Path() / "data").string());
    }
    ~UnknownOutfitBootTest() override { engine::Paths::SetDataPath(previousData); }

    void Misspell(size_t entry, const std::string& outfit) {
        const std::filesystem::path file = dir.Path() / "data" / "items.json";
        // The temporary stream closes at the end of this statement, so the file is no longer open
        // when it is removed below.
        nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(file));
        // The entry counts from zero and must exist: indexing past the end of a JSON array would
        // pad it with nulls instead of failing.
        catalogue["Items"][entry]["SkinMaterial"] = outfit;
        std::filesystem::remove(file); // the copy may be a link to the shipped file
        std::ofstream(file) << catalogue.dump(1);
    }

    std::string previousData;
};

TEST_F(UnknownOutfitBootTest, StopsTheBootNamingTheFileTheKeyAndTheOutfits) {
    Misspell(2, "Tartan");
    const std::string error = Content::BootGame(Engine(), assets, false);
    EXPECT_NE(error.find("items.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Items[2].SkinMaterial"), std::string::npos) << error;
    EXPECT_NE(error.find("\"Tartan\""), std::string::npos) << error;
    EXPECT_NE(error.find("Midnight"), std::string::npos) << "lists the outfits there are: " << error;
}

TEST_F(UnknownOutfitBootTest, NamesAreComparedExactly) {
    Misspell(1, "ocean");
    EXPECT_NE(Content::BootGame(Engine(), assets, false).find("Items[1].SkinMaterial"), std::string::npos);
}

} // namespace
