// The world progress bar as the boot scene builds it: how many tutorial levels it waits out, and the
// start screen's title it stands in for.
#include "content/world_progress_bar_ui.h"

#include "core/game_model.h"
#include "core/hyper_loader.h"
#include "core/level_catalog.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/support/engine_fixture.h"
#include "views/world_marker.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// Checks the world bar in two stages: first the count of tutorial levels that open the play order,
// over a table of small catalogues and the shipped one, then the bar itself on the booted
// interface. A table row is turned into level entries, with its two lists read side by side. The
// interface test plays one level through the controller and looks at the same parts by path before
// and after.
struct TutorialCase {
    const char* name;
    std::vector<bool> tutorial; // of the entries as listed
    std::vector<int> order;     // their play order
    int leading;
};

// GoogleTest finds this by argument lookup, so it has to share the namespace of TutorialCase; a
// failure then prints the case name instead of raw bytes.
void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << c.name;
}

// The count follows the order numbers, not the listing. In ListedOutOfOrder the second entry has
// order 0 and is a tutorial, so it opens the game and the result is 1.
const TutorialCase kTutorialCases[] = {
    {"None", {false, false}, {0, 1}, 0},
    {"One", {true, false, false}, {0, 1, 2}, 1},
    {"Two", {true, true, false}, {0, 1, 2}, 2},
    {"ListedOutOfOrder", {false, true}, {1, 0}, 1},
    {"OneLaterInThePlayOrderIsNotLeading", {false, true, false}, {0, 1, 2}, 0},
    {"AllOfThem", {true, true}, {0, 1}, 2},
};

// Shares its name with the function under test, so the call inside the test needs its Content::
// qualifier.
class LeadingTutorialLevels : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(LeadingTutorialLevels, CountsTheTutorialLevelsThatOpenThePlayOrder) {
    const TutorialCase& c = GetParam();
    std::vector<Kernel::SceneWrapper> levels;
    // The length of the tutorial list drives the loop, so a row's order list must be at least as
    // long.
    for (size_t i = 0; i < c.tutorial.size(); ++i) {
        Kernel::SceneWrapper entry;
        entry.tutorial = c.tutorial[i];
        entry.order = c.order[i];
        levels.push_back(entry);
    }
    EXPECT_EQ(Content::LeadingTutorialLevels(levels), c.leading);
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogues, LeadingTutorialLevels, ::testing::ValuesIn(kTutorialCases),
                         [](const ::testing::TestParamInfo<TutorialCase>& info) { return info.param.name; });

TEST(LeadingTutorialLevelsOfTheGame, TheCatalogueOpensWithOneTutorialLevel) {
    const Kernel::LevelCatalogResult catalog =
        Kernel::ReadLevelCatalog(Kernel::HyperLoader::CatalogPath(), [](int) { return true; });
    ASSERT_EQ(catalog.error, "");
    EXPECT_EQ(Content::LeadingTutorialLevels(catalog.levels), 1);
}

class WorldBarOnTheBootUi : public boot_ui_testing::BootUiFixture<testing_support::EngineFixture> {
protected:
    // Looks at the whole chain of parents, so a part also counts as hidden when the view above it
    // is off.
    bool Shown(const std::string& path) { return Part(path).ActiveInHierarchy(); }
    std::string TextOf(const std::string& path) { return Part(path).GetComponent<engine::ui::Text>()->text; }
    static constexpr const char* kBar = "SafeArea/WorldProgressBarView/WorldBar";
    static constexpr const char* kStartTitle = "SafeArea/StartView/StartScreen/LevelLabel";
};

TEST_F(WorldBarOnTheBootUi, TakesOverTheLevelTitleOnceTheTutorialLevelIsBehind) {
    // Set before Boot so that the scene is built with this catalogue.
    assets.levels[0].tutorial = true;
    // Levels count from zero here while the title counts from one: level 1 reads LEVEL 2.
    Boot(1);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_FALSE(Shown(kBar)) << "level 1 is not greater than the one tutorial level";
    EXPECT_TRUE(Shown(kStartTitle));
    EXPECT_EQ(TextOf(std::string(kStartTitle) + "/Level/Text"), "LEVEL 2");

    // Winning and moving on raises the level from 1 to 2, which is greater than the single
    // tutorial level, so the bar now takes the title's place.
    controller->BeginGame();
    controller->FinishLevel(true, 1);
    controller->NextLevel(false);
    ASSERT_TRUE(ReachStartMenu());
    ASSERT_TRUE(Shown(kBar));
    EXPECT_FALSE(Shown(kStartTitle)) << "the level is written once";
    EXPECT_EQ(TextOf(std::string(kBar) + "/LevelLabel/Level/Text"), "LEVEL 3");
    // Level 2 cycles back to the first entry of the one world: two markers, the first one current.
    const auto markers = Part(std::string(kBar) + "/Track/Levels")
                             .GetComponentsInChildren<Views::WorldProgress::WorldMarker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_TRUE(markers[0]->Active->Enabled());
    // The second marker is neither current nor finished, as the player has only just reached the
    // first.
    EXPECT_FALSE(markers[1]->Active->Enabled() || markers[1]->Finished->Enabled());
    const Kernel::HyperLoader* loader = engine::FindObjectOfType<Kernel::HyperLoader>();
    ASSERT_EQ(loader->WorldIcons.size(), 1u);
    EXPECT_EQ(Part(std::string(kBar) + "/CurrentWorld").GetComponent<engine::ui::Image>()->sprite,
              loader->WorldIcons[0]);
    EXPECT_EQ(Part(std::string(kBar) + "/NextWorld").GetComponent<engine::ui::Image>()->sprite,
              loader->WorldIcons[0])
        << "the one world follows itself";

    controller->BeginGame();
    EXPECT_FALSE(Shown(kBar));
}

} // namespace
