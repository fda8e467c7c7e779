// The start screen's world progress bar, once the tutorial levels are behind the player: the level
// number, one marker per level of the current world (done, being played, still to come) and the icons
// of the current world and of the one after it.
#pragma once

#include "engine/core/template.h"
#include "views/hyper_view.h"

#include <optional>

namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui
namespace Kernel {
class HyperLoader;
}

namespace Views {

class WorldProgressBarView : public HyperView {
public:
    engine::ui::Image* CurrentWorldSprite = nullptr;
    engine::ui::Image* NextWorldSprite = nullptr;
    // Builds one marker; its root holds a WorldProgress::WorldMarker.
    engine::Template LevelMarkerPrefab;
    engine::ui::Text* CurrentLevelText = nullptr;
    // The markers' parent; its layout arranges them.
    engine::ui::RectTransform* LevelsContainer = nullptr;
    // The leading levels during which the bar stays hidden.
    int NumTutorialLevels = 0;
    // Another screen's level title, hidden while the bar shows so that the level is not written twice.
    engine::GameObject* ReplacedLevelTitle = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnStateChanged();
    void RebuildMarkers(int world, int currentIndexInWorld);
    // Puts the world's icon and the next one on the images; hides both for a world without an icon.
    void ShowWorldIcons(int world);

    Kernel::HyperLoader* levelLoader = nullptr;
    std::optional<int> warnedWorld_; // the world without an icon last warned about
};

} // namespace Views
