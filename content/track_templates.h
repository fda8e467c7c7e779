// The pieces a generated level is laid out from: the track tile with its obstacle spawn points, the
// finish, the closing shore, and the obstacles the spawn points choose from.
//
// Every piece has its origin at its start on the track's centre line, its top at y = 0, and runs
// along +z. The first box collider of a tile or of the finish is its floor: its z extent is the
// piece's length.
#pragma once

#include "engine/core/template.h"

#include <vector>

namespace Content {

struct TrackTemplates {
    static constexpr float kTileLength = 10.f;
    static constexpr float kTrackWidth = 10.f;
    static constexpr float kWaterLevel = -0.35f;
    // Where the obstacle spawn points of a tile sit across the track, at mid-tile.
    static constexpr float kSpawnX[3] = {-3.2f, 0.f, 3.2f};
    static constexpr float kFinishLineZ = 2.f; // the finish line from the finish piece's start
    static constexpr float kStopSpotsZ = 6.5f; // the first row of stop spots behind it
    static constexpr int kStopSpotColumns = 5; // across the track
    static constexpr int kStopSpotRows = 10;   // reaching into the run-out after the finish piece

    engine::Template tile;
    engine::Template finish;
    engine::Template end;
    std::vector<engine::Template> obstacles;

    static TrackTemplates Make();
};

// A low barrier block, a cone cluster, a pole barrier and a rolling log: tagged and on the layer
// "Obstacle", static colliders, carved out of the navigation mesh.
std::vector<engine::Template> ObstacleTemplates();

} // namespace Content
