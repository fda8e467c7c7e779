// The world progress bar: when it shows, its markers for the levels of the current world, the icons of
// that world and the next, and the start screen's level title it stands in for.
#include "core/game_model.h"
#include "core/hyper_loader.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/views/views_fixture.h"
#include "views/world_marker.h"
#include "views/world_progress_bar_view.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Views::WorldProgress::WorldMarker;

// Builds the world progress bar over a catalogue of levels sorted into worlds and checks what it
// draws on the start menu. BuildBar replaces the fixture's levels, builds the bar with a marker
// prefab made in code and gives the loader its icons; the test then runs to the start menu, where
// the bar fills itself in. Markers and IconOf turn the resulting objects into a short string and a
// number, so expectations can be written as table rows. Levels count from zero, while the label
// shows them from one.
class WorldProgressBarTest : public views_testing::ViewsFixture {
protected:
    // A catalogue of cycle levels in play order, one entry per world number given; `icons` worlds have
    // an icon. The level scenes are the fixture's empty ones, shared by the entries.
    void BuildBar(int level, const std::vector<int>& worlds, int icons, int numTutorialLevels = 0) {
        // Drops the two levels that the fixture's constructor added, so the catalogue holds only
        // the worlds given.
        assets.levels.clear();
        for (size_t i = 0; i < worlds.size(); ++i) {
            Kernel::SceneWrapper entry;
            entry.scene = "scenes/Level_" + std::to_string(i + 1);
            entry.world = worlds[i];
            entry.cycle = true;
            // Alternates between scenes 1 and 2, so a catalogue of any length can be loaded from
            // the two registered scenes.
            entry.ix = 1 + static_cast<int>(i) % kLevelScenes;
            entry.order = static_cast<int>(i);
            assets.levels.push_back(entry);
        }
        for (int i = 0; i < icons; ++i) {
            auto icon = std::make_shared<engine::ui::Sprite>();
            icon->name = "world" + std::to_string(i);
            // The parameter hides the member of the same name, hence "this". The test keeps the
            // icons so IconOf can compare pointers later.
            this->icons.push_back(icon);
        }
        Build(level, [this, numTutorialLevels] {
            view = AddView<Views::WorldProgressBarView>("WorldProgressBarView");
            RectTransform* root = ViewRoot(*view);
            view->CurrentLevelText = Add<engine::ui::Text>(AddRect("Level", root));
            view->CurrentWorldSprite = Add<engine::ui::Image>(AddRect("CurrentWorld", root));
            view->NextWorldSprite = Add<engine::ui::Image>(AddRect("NextWorld", root));
            // The prefab is instantiated under this container, one marker for each level of the
            // current world.
            view->LevelsContainer = AddRect("Levels", root, {600, 100});
            // Stands in for a scene prefab: the marker's own image means active and the image on
            // its child means finished, so the two can be enabled separately.
            view->LevelMarkerPrefab = {
                "Marker", [](GameObject& marker) {
                    marker.AddComponent<RectTransform>();
                    auto* status = marker.AddComponent<WorldMarker>();
                    status->Active = marker.AddComponent<engine::ui::Image>();
                    status->Finished =
                        AddRectUnder("Finished", marker)->gameObject().AddComponent<engine::ui::Image>();
                }};
            view->NumTutorialLevels = numTutorialLevels;
            // Placed on the canvas and not under the bar's root, so hiding the bar does not change
            // the title's state by itself.
            view->ReplacedLevelTitle = &AddRect("StartScreenTitle")->gameObject();
        });
        // The loader exists only after Build, and the icons must be in place before the bar first
        // shows on the start menu.
        engine::FindObjectOfType<Kernel::HyperLoader>()->WorldIcons = this->icons;
    }

    // Takes a plain GameObject as parent, unlike AddRect, and is static so the prefab function can
    // call it without holding the fixture.
    static RectTransform* AddRectUnder(const std::string& name, GameObject& parent) {
        return GameObject::Create(name, &parent.transform())->AddComponent<RectTransform>();
    }

    // The markers under the container that are in the layout, as one letter each: A active, F finished,
    // . still to come (and ? for a marker drawing both).
    std::string Markers() const {
        std::string row;
        engine::Transform& container = view->LevelsContainer->transform();
        for (int i = 0; i < container.ChildCount(); ++i) {
            const GameObject& child = container.GetChild(i)->gameObject();
            // Markers that were switched off but are not yet removed must not be read as a second
            // set.
            if (!child.ActiveSelf()) continue;
            const WorldMarker* marker = child.GetComponent<WorldMarker>();
            const bool active = marker->Active->Enabled(), finished = marker->Finished->Enabled();
            // Both flags are tested first, so a marker drawing both images gives a '?' that
            // matches no expected row.
            row += active && finished ? '?' : active ? 'A' : finished ? 'F' : '.';
        }
        return row;
    }
    // The icon an image shows by its world number, or -1 when it draws none.
    int IconOf(const engine::ui::Image& image) const {
        // A disabled image counts as drawing nothing, whatever sprite it may still hold.
        if (!image.Enabled()) return -1;
        for (size_t i = 0; i < icons.size(); ++i)
            if (image.sprite == icons[i]) return static_cast<int>(i);
        return -2; // a sprite that is not a world's icon
    }

    std::vector<engine::ui::SpritePtr> icons;
    Views::WorldProgressBarView* view = nullptr;
};

struct BarCase {
    const char* name;
    std::vector<int> worlds; // of the catalogue's levels, in play order
    int icons;
    // An index into worlds, counted from zero.
    int level;
    std::string markers;
    int currentIcon, nextIcon; // -1: none drawn
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

// Levels 0 and 1 are world 0, levels 2 to 6 are world 1 and level 7 is world 2 on its own.
const std::vector<int> kThreeWorlds = {0, 0, 1, 1, 1, 1, 1, 2};

// Level 4 is the third of world 1's five levels, so two markers are finished, one is active and
// two are to come: "FFA..". After the last world the next icon wraps round, so level 7 with three
// icons shows 2 and then 0. In the mixed catalogue world 1 owns levels 0, 2 and 4, which makes
// level 4 its third marker, "FFA". When the current world has no icon, neither image is drawn.
const BarCase kBarCases[] = {
    {"ThirdOfAFiveLevelWorld", kThreeWorlds, 3, 4, "FFA..", 1, 2},
    {"FirstLevelOfAWorld", kThreeWorlds, 3, 2, "A....", 1, 2},
    {"LastLevelOfAWorld", kThreeWorlds, 3, 6, "FFFFA", 1, 2},
    {"LastWorldWrapsToTheFirstIcon", kThreeWorlds, 3, 7, "A", 2, 0},
    {"WorldsAreCountedInCatalogueOrderNotByNumber", {1, 0, 1, 0, 1}, 2, 4, "FFA", 1, 0},
    {"WorldWithoutAnIconShowsNone", kThreeWorlds, 2, 7, "A", -1, -1},
    {"NoIconsAtAll", kThreeWorlds, 0, 3, "FA...", -1, -1},
};

class WorldBarCases : public WorldProgressBarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(WorldBarCases, ShowsTheLevelsOfTheCurrentWorldAndItsIcons) {
    const BarCase& c = GetParam();
    // Created before the scene, so that warnings from the build and the load are counted as well.
    engine::CaptureLogSink log;
    BuildBar(c.level, c.worlds, c.icons);
    ASSERT_TRUE(ReachStartMenu());
    ASSERT_TRUE(view->IsVisible());
    EXPECT_EQ(view->CurrentLevelText->text, "LEVEL " + std::to_string(c.level + 1));
    EXPECT_EQ(Markers(), c.markers);
    EXPECT_EQ(IconOf(*view->CurrentWorldSprite), c.currentIcon);
    EXPECT_EQ(IconOf(*view->NextWorldSprite), c.nextIcon);
    // A missing current icon is reported exactly once, and a complete set of icons gives no
    // warning at all.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.currentIcon < 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldBarCases, ::testing::ValuesIn(kBarCases),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return info.param.name; });

// One level with two tutorial levels configured, and whether the bar is expected to show there.
struct TutorialCase {
    int level;
    bool shown;
};

class TutorialLevels : public WorldProgressBarTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialLevels, TheBarStaysHiddenUntilTheLevelIsPastThem) {
    // With the setting at 2 the bar is hidden on levels 0, 1 and 2 and first shows on level 3: the
    // level index must be greater than the setting, not equal to it.
    BuildBar(GetParam().level, kThreeWorlds, 3, 2);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(view->IsVisible(), GetParam().shown);
    EXPECT_EQ(view->ReplacedLevelTitle->ActiveSelf(), !GetParam().shown)
        << "the level is written once, by the bar or by the start screen";
}

// Covers both sides of the limit, with 2 as the last hidden level and 3 as the first shown.
INSTANTIATE_TEST_SUITE_P(NumTutorialLevels2, TutorialLevels,
                         ::testing::Values(TutorialCase{0, false}, TutorialCase{1, false},
                                           TutorialCase{2, false}, TutorialCase{3, true},
                                           TutorialCase{5, true}),
                         [](const ::testing::TestParamInfo<TutorialCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(WorldProgressBarTest, ShowingTwiceGivesTheSameMarkersNotTwiceAsMany) {
    BuildBar(4, kThreeWorlds, 3);
    ASSERT_TRUE(ReachStartMenu());
    // The start menu has already shown the bar once, so this second call has to replace the
    // markers, not add to them.
    view->Show();
    EXPECT_EQ(Markers(), "FFA..") << "in the same frame";
    Step();
    EXPECT_EQ(Markers(), "FFA..");
    // Counts inactive children too, which Markers skips, so leftovers would be found here; five is
    // the number of levels in world 1.
    EXPECT_EQ(view->LevelsContainer->transform().ChildCount(), 5) << "the old markers are gone";
}

TEST_F(WorldProgressBarTest, HidesOutsideTheStartMenuAndFollowsTheNextLevel) {
    engine::CaptureLogSink log;
    // Level 6 is the last of world 1, so winning it moves the bar into world 2, which has no icon
    // when only two are given.
    BuildBar(6, kThreeWorlds, 2);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(Markers(), "FFFFA");
    controller->BeginGame();
    EXPECT_FALSE(view->IsVisible());
    // The title comes back as soon as the bar hides, although the start menu is already over.
    EXPECT_TRUE(view->ReplacedLevelTitle->ActiveSelf());
    controller->FinishLevel(true, 1);
    EXPECT_FALSE(view->IsVisible());
    // The bar stays hidden after the win and is drawn again only when the next level's start menu
    // is reached.
    controller->NextLevel(false);
    ASSERT_TRUE(ReachStartMenu());
    // Level 7 is world 2, which has no icon here: one warning, however often the bar shows it.
    EXPECT_EQ(view->CurrentLevelText->text, "LEVEL 8");
    EXPECT_EQ(Markers(), "A");
    EXPECT_EQ(IconOf(*view->CurrentWorldSprite), -1);
    // Shows the bar again for the same world, which must not add a second warning.
    view->Show();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

} // namespace
