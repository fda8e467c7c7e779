// Lays out a level at its first frame from the level index: a straight track of tiles along +z, the
// finish, run-out tiles and an end piece; obstacles by chance; the navigation mesh; a grid of carriers,
// some ridden. During play it keeps adding carriers ahead of the user's rider.
#pragma once

#include "core/level_generator_base.h"
#include "core/range.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "world/balance_curve.h"

#include <glm/vec3.hpp>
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
    engine::Template playerPrefab;
    engine::NavMeshSurface* surface = nullptr;
    std::vector<engine::Template> rideablePrefabs;
    engine::Template levelTilePrefab;
    engine::Template levelFinishPrefab;
    engine::Template levelEndPrefab;
    bool overrideLevelLength = false;
    float levelLength = 100;
    float levelWidth = 9;
    int startExtraTiles = 1;
    int endExtraTiles = 5;
    float noObstaclesRadius = 5;
    BalanceCurve LengthOverLevel;
    BalanceCurve DensityOverLevel;
    BalanceCurve ObstacleChanceOverLevel;
    float startOffset = 0;
    Utils::Range rate{0, 0};
    float runtimeOffset = 0;
    float riderChance = 0;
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
    void CreateRide(const glm::vec3& position);
    engine::GameObject* Place(const engine::Template& piece, float z);

    Controllers::GameController* gameController_ = nullptr;
    Models::GameModel* gameModel_ = nullptr;
    Controllers::UserPlayerController* userPlayer_ = nullptr;
    float nextIn_ = 0;
    int currentLevel_ = 0;
    int tilesPlaced_ = 0;
    int carriersPlaced_ = 0;
};

} // namespace World
