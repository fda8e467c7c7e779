// Lays out a level at its first frame from the level index: a straight track of tiles along +z, the
// finish, run-out tiles and an end piece; obstacles by chance; the navigation mesh; a grid of carriers,
// some ridden. During play it keeps adding carriers ahead of the user's rider.
#pragma once

#include "core/level_generator_base.h"
#include "core/range.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "world/balance_curve.h"
#include "world/carrier_reuse.h"

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace engine {
class GameObject;
class NavMeshSurface;
class Transform;
} // namespace engine
namespace Controllers {
class GameController;
class UserPlayerController;
} // namespace Controllers
namespace Models {
class GameModel;
}

namespace World {

class LevelGenerator : public Controllers::LevelGeneratorBase {
public:
    engine::Template playerPrefab; // the computer rider seated on some carriers
    engine::NavMeshSurface* surface = nullptr;
    std::vector<engine::Template> rideablePrefabs; // the carriers, one picked at random each time
    engine::Template levelTilePrefab;
    engine::Template levelFinishPrefab;
    engine::Template levelEndPrefab;
    bool overrideLevelLength = false;     // use levelLength instead of LengthOverLevel
    float levelLength = 100;              // m of track before the finish
    float levelWidth = 9;                 // m across which carriers are placed, centred on the track
    int startExtraTiles = 1;              // tiles behind z = 0, without obstacles
    int endExtraTiles = 5;                // run-out tiles after the finish, without obstacles
    float noObstaclesRadius = 5;          // m around the start kept free of obstacles
    BalanceCurve LengthOverLevel;         // m of track by level index
    BalanceCurve DensityOverLevel;        // carriers per m, along and across: a grid of cells of 1/density m
    BalanceCurve ObstacleChanceOverLevel; // 0..1: chance of each obstacle spawn point by level index
    float startOffset = 0;                // m along the track where the grid of carriers begins
    Utils::Range rate{0, 0};              // carriers per s added during play (a random rate for each)
    float runtimeOffset = 0;              // m ahead of the user's rider where those appear
    float riderChance = 0;                // 0..1: chance that a placed carrier carries a computer rider
    bool GenerateRidersAtRuntime = true;

    void Start() override;
    void Update() override;

    // The z length of the first box collider on the piece or under it.
    static float GetTileLength(engine::GameObject& tile);

    // What the generation placed: track tiles (lead-in, regular and run-out) and carriers.
    int TilesPlaced() const { return tilesPlaced_; }
    int CarriersPlaced() const { return carriersPlaced_; }
    static void SetObstacleChanceForTile(engine::GameObject& tile, float chance);

private:
    engine::Routine Generate();
    void GenerateLevel();
    void ClearStartingObstacles();
    void GenerateRides();
    // A carrier of a random kind, ridden by chance; during play one left far behind is reused if it can be.
    void CreateRide(const glm::vec3& position, bool reuse);
    engine::GameObject* Place(const engine::Template& piece, float z);

    Controllers::GameController* gameController_ = nullptr;
    Models::GameModel* gameModel_ = nullptr;
    Controllers::UserPlayerController* userPlayer_ = nullptr;
    float nextIn_ = 0;
    int currentLevel_ = 0;
    int tilesPlaced_ = 0;
    int carriersPlaced_ = 0;
    float finishZ_ = std::numeric_limits<float>::infinity(); // where the finish piece begins
    CarrierReuse carriers_;
};

} // namespace World
