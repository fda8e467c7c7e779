/*
 * Builds the bar's object tree and hands its parts to a WorldProgressBarView, which gets the
 * images, the text, the row and a template for markers. The marker discs are painted in code once
 * per bar, and the template carries their sprites into every marker it makes. Sizes and offsets
 * here depend on one another: the badges, the track and the row are placed by fixed numbers that
 * must be changed together.
 */
#include "content/world_progress_bar_ui.h"

#include "content/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_raster.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "views/world_marker.h"
#include "views/world_progress_bar_view.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Content {

namespace {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::SpritePtr;
using engine::ui::ShapeRaster::Segment;
using glm::vec2;
using glm::vec4;
using namespace Widgets;

constexpr float kMarkerSize = 76;    // canvas units
constexpr float kMarkerSpacing = 16; // between markers
constexpr float kActiveGrowth = 30;  // the current level's marker stands out by this much

// The three looks of a level marker, white-rimmed discs: still to come (hollow), done (mint with a
// check) and being played (orange with a white dot).
struct MarkerLooks {
    SpritePtr toCome, done, current;
};

MarkerLooks DrawMarkerLooks() {
    constexpr int kPixels = 96;
    engine::ui::SpriteAtlas atlas(512, kPixels + 4);
    auto disc = [](vec4 inside, auto&& emblem) {
        return engine::ui::ShapeRaster::Rasterise(kPixels, kPixels, [=](vec2 p) {
            const float r = glm::length(p);
            // The tests run from the outside in: clear beyond 0.97, white rim down to 0.8, then
            // the emblem, then the fill. The emblem is as white as the rim, so it has to stay well
            // inside 0.8 or the two merge.
            if (r >= 0.97f) return vec4(0.f);
            if (r > 0.8f || emblem(p)) return kWhite;
            return inside;
        });
    };
    MarkerLooks looks;
    looks.toCome =
        atlas.Add("levelToCome", disc(vec4(0.12f, 0.05f, 0.28f, 0.4f), [](vec2) { return false; }));
    // Two strokes meeting at the low point, each 0.12 to either side of its line. The far tip lies
    // about 0.57 from the centre, so the check reaches 0.69 and clears the rim.
    looks.done = atlas.Add("levelDone", disc(kMint, [](vec2 p) {
                               return Segment(p, {-0.42f, 0.02f}, {-0.12f, -0.3f}) < 0.12f ||
                                      Segment(p, {-0.12f, -0.3f}, {0.46f, 0.34f}) < 0.12f;
                           }));
    looks.current = atlas.Add("levelCurrent", disc(kOrange, [](vec2 p) { return glm::length(p) < 0.3f; }));
    return looks;
}

Image* Round(RectTransform* rect, SpritePtr sprite) {
    Image* image = Picture(rect, std::move(sprite), kWhite);
    // The layout can narrow a marker without lowering it; keeping the aspect makes the picture
    // shrink as a circle instead of squashing into an oval.
    image->preserveAspect = true;
    return image;
}

// A marker keeps its size while the row has room and shrinks, still round, when a world has many levels.
engine::Template MarkerTemplate(const MarkerLooks& looks) {
    // The looks are captured by value because the template outlives the caller's copy and runs
    // later, for each marker made.
    return {"LevelMarker", [looks](engine::GameObject& root) {
                auto* rect = root.AddComponent<RectTransform>();
                rect->SetSizeDelta({kMarkerSize, kMarkerSize});
                auto* layout = root.AddComponent<engine::ui::LayoutElement>();
                // Six markers need 6 x 76 + 5 x 16 = 536 of the row's 560 units and keep their
                // size. Seven would need 628, so they shrink to about 66 each. At this minimum 13
                // still fit.
                layout->minWidth = kMarkerSize / 3;
                layout->preferredWidth = kMarkerSize;
                Round(rect, looks.toCome);
                auto* marker = root.AddComponent<Views::WorldProgress::WorldMarker>();
                marker->Finished = Round(Stretched("Finished", root.transform()), looks.done);
                RectTransform* active = Stretched("Active", root.transform());
                // On a stretched rectangle the size delta is added to the parent's size, so a 76
                // unit marker gets a 106 unit disc, and a narrowed one still stands out.
                active->SetSizeDelta({kActiveGrowth, kActiveGrowth});
                marker->Active = Round(active, looks.current);
                Pulse(active->transform(), 1.1f);
            }};
}

} // namespace

// Sorts a copy, leaving the caller's list alone. Tutorial levels after the first ordinary one
// don't count: tutorial, tutorial, ordinary, tutorial gives 2. An empty list gives 0, and one with
// tutorials only gives its full length.
int LeadingTutorialLevels(const std::vector<Kernel::SceneWrapper>& levels) {
    std::vector<Kernel::SceneWrapper> played = levels;
    std::stable_sort(
        played.begin(), played.end(),
        [](const Kernel::SceneWrapper& a, const Kernel::SceneWrapper& b) { return a.order < b.order; });
    const auto firstLevel =
        std::find_if(played.begin(), played.end(), [](const Kernel::SceneWrapper& e) { return !e.tutorial; });
    return static_cast<int>(firstLevel - played.begin());
}

void BuildWorldProgressBar(engine::Transform& safeArea, float topGap, int numTutorialLevels,
                           engine::GameObject* replacedLevelTitle) {
    RectTransform* holder = Stretched("WorldProgressBarView", safeArea);
    RectTransform* bar =
        Rect("WorldBar", holder->transform(), {0.5f, 1}, {1040, 340}, {0, -topGap}, {0.5f, 1});
    engine::ui::Text* levelText = LevelTitle(bar->transform(), 0, "LEVEL 1");

    RectTransform* track = Rect("Track", bar->transform(), {0.5f, 0}, {800, 116}, {0, 50}, {0.5f, 0});
    Pill(track, kDusk);
    // The badges reach 95 and 80 units into the 800 unit track, leaving -305 to 320 around its
    // centre. The row spans -280 to 280, so it clears both; widening it would run markers under a
    // badge.
    RectTransform* levels =
        Rect("Levels", track->transform(), {0.5f, 0.5f}, {560, kMarkerSize + kActiveGrowth});
    auto* row = levels->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = kMarkerSpacing;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;

    // The current world's badge a little larger than the next one's, both over the ends of the track.
    Image* current =
        Round(Rect("CurrentWorld", bar->transform(), {0.5f, 0}, {190, 190}, {-400, 108}), nullptr);
    // The track starts 50 above the bar's bottom and is 116 high, so 108 is its middle line, and
    // 400 to either side are its ends.
    Image* next = Round(Rect("NextWorld", bar->transform(), {0.5f, 0}, {160, 160}, {400, 108}), nullptr);

    auto* view = holder->gameObject().AddComponent<Views::WorldProgressBarView>();
    view->CurrentWorldSprite = current;
    view->NextWorldSprite = next;
    view->LevelMarkerPrefab = MarkerTemplate(DrawMarkerLooks());
    view->CurrentLevelText = levelText;
    view->LevelsContainer = levels;
    view->NumTutorialLevels = numTutorialLevels;
    view->ReplacedLevelTitle = replacedLevelTitle;
}

} // namespace Content
