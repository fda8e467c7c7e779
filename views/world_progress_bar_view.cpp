/*
 * Shows the world bar on the start menu after the tutorial levels and rebuilds it on each show.
 * OnShow counts the loader's levels that share the current level's world and finds the current
 * one's place among them. That count and place go to RebuildMarkers, and the world goes to
 * ShowWorldIcons. The replaced title is switched off in OnShow and on again in OnHide.
 */
#include "views/world_progress_bar_view.h"

#include "core/game_model.h"
#include "core/hyper_loader.h"
#include "core/list_ex.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "views/world_marker.h"

#include <string>
#include <vector>

namespace Views {

void WorldProgressBarView::Start() {
    levelLoader = engine::FindObjectOfType<Kernel::HyperLoader>();
    if (GameModel) GameModel->StateChangedEvent.Subscribe(this, &WorldProgressBarView::OnStateChanged);
}

void WorldProgressBarView::OnDestroy() {
    if (GameModel) GameModel->StateChangedEvent.Unsubscribe(this, &WorldProgressBarView::OnStateChanged);
}

void WorldProgressBarView::OnStateChanged() {
    // With NumTutorialLevels at 2, Level 3 is the first to show the bar.
    if (GameModel->State == Models::GameState::StartMenu && GameModel->Level > NumTutorialLevels)
        Show();
    else
        Hide();
}

void WorldProgressBarView::OnShow() {
    if (ReplacedLevelTitle) ReplacedLevelTitle->SetActive(false);
    if (CurrentLevelText && GameModel) CurrentLevelText->text = "LEVEL " + GameModel->DisplayLevel();
    if (!levelLoader || !levelLoader->CurrentLevel) {
        // A count of 0 still clears the markers of an earlier show.
        RebuildMarkers(0, -1);
        if (CurrentWorldSprite) CurrentWorldSprite->SetEnabled(false);
        if (NextWorldSprite) NextWorldSprite->SetEnabled(false);
        return;
    }
    const Kernel::SceneWrapper& current = *levelLoader->CurrentLevel;
    // Levels of other worlds are skipped, so the index is a place within the world: for worlds 0,
    // 0, 1, 1, 1 with the fourth entry current, index is 1 and count is 3.
    int index = -1, count = 0;
    for (const Kernel::SceneWrapper& entry : levelLoader->Levels) {
        if (entry.world != current.world) continue;
        // The first match wins, so a level listed twice keeps its earlier place.
        if (index < 0 && entry == current) index = count;
        ++count;
    }
    RebuildMarkers(count, index);
    ShowWorldIcons(current.world);
}

void WorldProgressBarView::OnHide() {
    if (ReplacedLevelTitle) ReplacedLevelTitle->SetActive(true);
}

void WorldProgressBarView::RebuildMarkers(int count, int currentIndex) {
    if (!LevelsContainer) return;
    engine::Transform& container = LevelsContainer->transform();
    // Destruction waits for the end of the frame; switched off now, the old markers leave the layout
    // and every count of the container's markers at once.
    for (int i = 0; i < container.ChildCount(); ++i) {
        engine::GameObject& old = container.GetChild(i)->gameObject();
        old.SetActive(false);
        engine::Destroy(&old);
    }
    if (!LevelMarkerPrefab.build) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* marker = engine::Instantiate(LevelMarkerPrefab, &container);
        // With count 3 and currentIndex 1, marker 0 is finished, marker 1 active and marker 2
        // neither; a currentIndex of -1 leaves them all neither.
        if (auto* status = marker->GetComponent<WorldProgress::WorldMarker>())
            status->SetStatus(i == currentIndex, i < currentIndex);
    }
}

void WorldProgressBarView::ShowWorldIcons(int world) {
    const std::vector<engine::ui::SpritePtr>& icons = levelLoader->WorldIcons;
    // The range is tested before the indexing; an empty slot inside the range counts as unknown
    // too.
    const bool known = world >= 0 && world < static_cast<int>(icons.size()) && icons[world];
    // warnedWorld_ starts empty, which differs from every number, so the first miss warns;
    // repeated shows of the same world then stay quiet.
    if (!known && warnedWorld_ != world) {
        engine::Log::Warning("world " + std::to_string(world) + " has no icon (the loader holds " +
                             std::to_string(icons.size()) + "); the world bar shows none");
        warnedWorld_ = world;
    }
    if (CurrentWorldSprite) {
        CurrentWorldSprite->SetEnabled(known);
        if (known) CurrentWorldSprite->sprite = icons[world];
    }
    if (NextWorldSprite) {
        // Must follow the block above, which has already put icons[world] on CurrentWorldSprite;
        // the search therefore starts from the current world's icon whether or not that image is
        // set.
        const engine::ui::SpritePtr next =
            known ? Utils::ListEx::GetNextInLoop(icons, CurrentWorldSprite ? CurrentWorldSprite->sprite
                                                                           : icons[world])
                  : nullptr;
        // Without a sprite an image draws a plain block.
        NextWorldSprite->SetEnabled(next != nullptr);
        if (next) NextWorldSprite->sprite = next;
    }
}

} // namespace Views
