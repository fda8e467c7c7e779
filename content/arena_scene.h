// The test arena: a short level of the track's own pieces with carriers of every kind placed by hand,
// one of them ridden, one obstacle, and the user's rider. It plays through the normal game flow.
#pragma once

#include "content/track_templates.h"

#include <string>

namespace engine {
class Scene;
}

namespace Content {

// Where the arena's pieces lie: tiles from kTrackStart, the finish piece from kFinishPieceZ with its
// line kFinishLineZ beyond, two run-out tiles and the closing shore.
struct ArenaLayout {
    static constexpr float kTrackStart = -10.f;
    static constexpr float kFinishPieceZ = 60.f;
    static constexpr float kFinishLineZ = kFinishPieceZ + TrackTemplates::kFinishLineZ;
    static constexpr int kRunOutTiles = 2;
};

// `outfit`: the user rider's (RiderOutfits), else the skin chosen in the shop.
void BuildArenaScene(engine::Scene& scene, const std::string& outfit = {});

} // namespace Content
