// A small test arena: a straight track over water with one obstacle, a finish line and the stop spots
// behind it, under a bright sky, with the main camera. Gameplay components (stop spots, the camera
// controller, level logic) are added to the returned objects by their owners.
//
// The track runs along +z, kTrackWidth wide, from z = kTrackStart to kTrackEnd, its top at y = 0.
#pragma once

#include "engine/render/material.h"

#include <array>
#include <memory>

namespace engine {
class BoxCollider;
class Camera;
class CameraBrain;
class GameObject;
class Light;
class NavMeshObstacle;
class NavMeshSource;
class NavMeshSurface;
class Scene;
class Transform;
} // namespace engine

namespace Content {

struct ArenaScenery {
    static constexpr float kTrackWidth = 10.f;
    static constexpr float kTrackStart = -10.f;
    static constexpr float kTrackEnd = 70.f;
    static constexpr float kFinishZ = 60.f;
    static constexpr float kWaterLevel = -0.35f;

    engine::GameObject* root = nullptr;        // "Arena", holding the navigation surface
    engine::NavMeshSurface* navMesh = nullptr; // built over the floor, with the obstacle cut out
    engine::GameObject* floor = nullptr;       // layer "Floor", a static box, walkable source
    engine::BoxCollider* floorCollider = nullptr;
    engine::NavMeshSource* floorSource = nullptr;
    std::array<engine::GameObject*, 2> water{}; // left, right: layer "Water"
    std::array<engine::BoxCollider*, 2> waterColliders{};
    engine::GameObject* obstacle = nullptr; // tag and layer "Obstacle", a static box
    engine::BoxCollider* obstacleCollider = nullptr;
    engine::NavMeshObstacle* obstacleCarve = nullptr;
    engine::GameObject* finish = nullptr; // tag "Finish", trigger box across the track
    engine::BoxCollider* finishTrigger = nullptr;
    std::array<engine::Transform*, 3> stopSpots{}; // "StopSpot 1".."StopSpot 3" behind the finish
    engine::Light* sun = nullptr;
    std::shared_ptr<engine::Material> sky;
    engine::GameObject* mainCamera = nullptr; // tag "MainCamera"
    engine::Camera* camera = nullptr;
    engine::CameraBrain* cameraBrain = nullptr;
};

// Builds the arena into `scene` (made the creation scene for the build) and sets the scene-wide look:
// sky, fog, ambient light.
ArenaScenery BuildArenaScenery(engine::Scene& scene);

} // namespace Content
