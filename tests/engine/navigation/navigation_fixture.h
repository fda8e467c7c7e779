// A headless engine with shortcuts to lay out walkable floors and agents and build the mesh over them.
#pragma once

#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "tests/support/engine_fixture.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace testing_support {

class NavigationFixture : public EngineFixture {
protected:
    NavigationFixture() {
        surfaceObject_ = engine::GameObject::Create("Surface");
        surface_ = surfaceObject_->AddComponent<engine::NavMeshSurface>();
    }

    engine::NavMeshSurface& Surface() { return *surface_; }
    engine::NavigationWorld& World() { return Engine().Service<engine::NavigationWorld>(); }

    // A box under the surface; its top face is walkable ground.
    engine::NavMeshSource* AddBox(const glm::vec3& center, const glm::vec3& size,
                                  engine::NavMeshArea area = engine::NavMeshArea::Walkable) {
        engine::GameObject* go = engine::GameObject::Create("Box", &surfaceObject_->transform());
        go->transform().SetPosition(center);
        auto* source = go->AddComponent<engine::NavMeshSource>();
        source->SetBox(glm::vec3(0.f), size);
        source->area = area;
        return source;
    }

    // Ground with its top at y = 0, from x = -width/2 to width/2 and z = 0 to length.
    engine::NavMeshSource* AddFloor(float width, float length) {
        return AddBox({0.f, -0.1f, length * 0.5f}, {width, 0.2f, length});
    }

    engine::NavMeshAgent* AddAgent(const glm::vec3& position) {
        engine::GameObject* go = engine::GameObject::Create("Agent");
        go->transform().SetPosition(position);
        return go->AddComponent<engine::NavMeshAgent>();
    }

    engine::NavMeshObstacle* AddObstacle(const glm::vec3& position, const glm::vec3& size) {
        engine::GameObject* go = engine::GameObject::Create("Obstacle");
        go->transform().SetPosition(position);
        auto* obstacle = go->AddComponent<engine::NavMeshObstacle>();
        obstacle->size = size;
        return obstacle;
    }

    // Steps until the agent has come to rest near the end of its path.
    bool RunUntilArrived(engine::NavMeshAgent& agent, int maxFrames = 1200) {
        int still = 0;
        return RunUntil(
            [&] {
                const bool resting = !agent.PathPending() && glm::length(agent.Velocity()) < 0.01f &&
                                     agent.RemainingDistance() <= agent.stoppingDistance + 0.05f;
                still = resting ? still + 1 : 0;
                return still >= 5;
            },
            maxFrames);
    }

    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

private:
    engine::GameObject* surfaceObject_ = nullptr;
    engine::NavMeshSurface* surface_ = nullptr;
};

} // namespace testing_support
