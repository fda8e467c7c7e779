/*
 * Builds the track once in a routine, then adds carriers ahead of the user's rider from Update.
 * Start settles the level index and length first, because the routine's steps read them. The
 * routine lays the pieces, clears the obstacle points near the origin, waits for the end of the
 * frame, makes the carriers while the navigation mesh is being built, and raises CompleteEvent
 * last. GenerateLevel also records finishZ_, the limit Update keeps for new carriers.
 */
#include "world/level_generator.h"

#include "core/game_controller.h"
#include "core/list_ex.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"
#include "gameplay/user_player_controller.h"
#include "world/obstacle_spawn.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace World {

namespace {
const glm::quat kIdentity(1, 0, 0, 0);
} // namespace

void LevelGenerator::Start() {
    // The user's rider waits inactive until the level is built, so it is searched for among inactive
    // objects too: run-time carriers appear ahead of it.
    userPlayer_ = engine::FindObjectOfType<Controllers::UserPlayerController>(true);
    gameController_ = engine::FindObjectOfType<Controllers::GameController>();
    gameModel_ = gameController_ ? gameController_->gameModel : nullptr;
    currentLevel_ = gameModel_ ? gameModel_->Level : 0;
    if (!overrideLevelLength) levelLength = LengthOverLevel.GetValue(static_cast<float>(currentLevel_));
    StartRoutine(Generate());
}

engine::Routine LevelGenerator::Generate() {
    GenerateLevel();
    // ObstacleSpawn places its obstacle in its own Start, so the points near the origin are
    // switched off before this routine first yields.
    ClearStartingObstacles();
    co_await engine::EndOfFrame{};
    // The mesh's tiles are voxelised on worker threads while the carriers are made; their agents go onto
    // the mesh once it is done.
    if (surface) surface->BeginBuildNavMesh();
    GenerateRides();
    if (GenerateRidersAtRuntime) carriers_.Reserve(rideablePrefabs);
    if (surface) surface->FinishBuildNavMesh();
    CompleteEvent.Raise();
}

float LevelGenerator::GetTileLength(engine::GameObject& tile) {
    auto* box = tile.GetComponentInChildren<engine::BoxCollider>();
    // Extents are half sizes, hence the doubling. A piece without a box collider counts as length
    // 0.
    return box ? box->WorldBounds().extents.z * 2.f : 0.f;
}

void LevelGenerator::SetObstacleChanceForTile(engine::GameObject& tile, float chance) {
    for (ObstacleSpawn* spawn : tile.GetComponentsInChildren<ObstacleSpawn>())
        spawn->chance = chance;
}

engine::GameObject* LevelGenerator::Place(const engine::Template& piece, float z) {
    return engine::Instantiate(piece, {0, 0, z}, kIdentity, surface ? &surface->transform() : nullptr);
}

void LevelGenerator::GenerateLevel() {
    // A throwaway tile is measured because the tile count needs a length before the first tile is
    // placed. A length of 0 returns before the division, with no track laid and finishZ_ still
    // infinite.
    engine::GameObject* probe = engine::Instantiate(levelTilePrefab);
    const float length = GetTileLength(*probe);
    engine::Destroy(probe);
    if (length <= 0) return;

    // Only whole tiles are laid, so the finish may fall short of levelLength: with 100 m and 15 m
    // tiles, n is 6. One extra start tile then covers -15 to 0, six more reach 90, and the finish
    // goes there.
    const int n = static_cast<int>(std::floor(levelLength / length));
    const float chance = ObstacleChanceOverLevel.GetValue(static_cast<float>(currentLevel_));
    float z = length * static_cast<float>(-startExtraTiles);
    for (int i = -startExtraTiles; i < n; ++i) {
        engine::GameObject* tile = Place(levelTilePrefab, z);
        ++tilesPlaced_;
        SetObstacleChanceForTile(*tile, i < 0 ? 0.f : chance);
        z += GetTileLength(*tile);
    }
    engine::GameObject* finish = Place(levelFinishPrefab, z);
    finishZ_ = z;
    z += GetTileLength(*finish);
    for (int i = 0; i < endExtraTiles; ++i) {
        engine::GameObject* tile = Place(levelTilePrefab, z);
        ++tilesPlaced_;
        SetObstacleChanceForTile(*tile, 0);
        z += GetTileLength(*tile);
    }
    Place(levelEndPrefab, z);
}

void LevelGenerator::ClearStartingObstacles() {
    // The distance is taken from the world origin, where the first regular tile is placed, and not
    // from the rider.
    for (ObstacleSpawn* spawn : engine::FindObjectsOfType<ObstacleSpawn>())
        spawn->gameObject().SetActive(glm::length(spawn->transform().Position()) > noObstaclesRadius);
}

void LevelGenerator::GenerateRides() {
    const float d = DensityOverLevel.GetValue(static_cast<float>(currentLevel_));
    // Rounded up, so the cells can be smaller than 1/density. Density 0.25 on 9 by 100 m gives
    // ceil(2.25) = 3 columns and 25 rows, in cells of 3 by 4 m.
    const int columns = static_cast<int>(std::ceil(d * levelWidth));
    const int rows = static_cast<int>(std::ceil(d * levelLength));
    if (columns < 1 || rows < 1) return;
    const float w = levelWidth / static_cast<float>(columns);
    const float l = levelLength / static_cast<float>(rows);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            // A tenth of the cell is kept clear at each side, so neighbours in a row stay at least
            // a fifth of a cell apart. With 3 m cells on a 9 m width, column 0 spans -4.2 to -1.8.
            const float x =
                engine::Random::Range(c * w + 0.1f * w, (c + 1) * w - 0.1f * w) - 0.5f * levelWidth;
            const float z = engine::Random::Range(r * l + 0.1f * l, (r + 1) * l - 0.1f * l) + startOffset;
            CreateRide({x, 0, z}, false);
            ++carriersPlaced_;
        }
}

void LevelGenerator::CreateRide(const glm::vec3& position, bool reuse) {
    if (rideablePrefabs.empty()) return;
    // The draw a random element of the list takes, without a copy of the template.
    const engine::Template& kind = rideablePrefabs[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(rideablePrefabs.size())))];
    Gameplay::Rideable* rideable = reuse ? carriers_.Restart(kind.name, position) : nullptr;
    // Reached for the whole starting grid, where reuse is false, and during play whenever Restart
    // returns nothing for this kind.
    if (!rideable) rideable = carriers_.Keep(*engine::Instantiate(kind, position, kIdentity));
    const bool ridden = engine::Random::Value() < riderChance;
    Gameplay::Player* player = rideable ? carriers_.RiderFor(*rideable, ridden, position) : nullptr;
    if (!ridden) return;
    // A new rider is made only when this carrier is to be ridden and RiderFor supplied none.
    if (!player)
        player = engine::Instantiate(playerPrefab, position, kIdentity)->GetComponent<Gameplay::Player>();
    if (player && rideable) player->RideFound(rideable);
}

void LevelGenerator::Update() {
    if (!gameController_ || !gameModel_ || gameController_->CPI_VIDEO) return;
    const Models::GameState state = gameModel_->State;
    if (state != Models::GameState::Game && state != Models::GameState::StartMenu) return;
    // nextIn_ counts down in seconds and is set afresh at each expiry, so at most one carrier is
    // added per frame. A drawn rate of 2 with a spawnRate of 1 waits 0.5 s. The wait restarts even
    // if the finish line rules the carrier out.
    if (GenerateRidersAtRuntime && nextIn_ < 0) {
        nextIn_ = 1.f / (rate.Random() * Controllers::GameController::GlobalsOf(gameController_).spawnRate);
        const float x = engine::Random::Range(-0.5f * levelWidth, 0.5f * levelWidth);
        const float z = (userPlayer_ ? userPlayer_->transform().Position().z : 0.f) + runtimeOffset;
        // None past the finish line: a rider that jumped over the line could ride on them for ever.
        if (z < finishZ_) CreateRide({x, 0, z}, true);
    }
    nextIn_ -= static_cast<float>(engine::Engine::Current().Time().deltaTime);
}

} // namespace World
