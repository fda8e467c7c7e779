// Crowd step and mesh build cost on a level-sized track: 10 m wide, 300 m long, 30 obstacles, 150 agents.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr float kTrackWidth = 10.f;
constexpr int kTrackTiles = 30; // 10 m each
constexpr int kObstacles = 30;
constexpr int kAgents = 150;
constexpr float kStep = 1.f / 60.f;

struct Track {
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>(), nullptr);
    engine::NavMeshSurface* surface = nullptr;
    std::vector<engine::NavMeshAgent*> agents;
    std::mt19937 rng{7};

    Track(float voxelSize, int tileSize) {
        engine::GameObject* root = engine::GameObject::Create("Track");
        surface = root->AddComponent<engine::NavMeshSurface>();
        surface->voxelSize = voxelSize;
        surface->tileSize = tileSize;
        for (int i = 0; i < kTrackTiles; ++i) {
            engine::GameObject* tile = engine::GameObject::Create("Tile", &root->transform());
            tile->transform().SetPosition({0.f, -0.1f, 5.f + 10.f * static_cast<float>(i)});
            tile->AddComponent<engine::NavMeshSource>()->SetBox(glm::vec3(0.f), {kTrackWidth, 0.2f, 10.f});
        }
        std::uniform_real_distribution<float> across(-3.5f, 3.5f);
        for (int i = 0; i < kObstacles; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Obstacle", &root->transform());
            go->transform().SetPosition({across(rng), 1.f, 15.f + 9.f * static_cast<float>(i)});
            go->AddComponent<engine::NavMeshObstacle>()->size = {2.f, 2.f, 0.5f};
        }
    }

    void AddAgents(engine::ObstacleAvoidance avoidance) {
        std::uniform_real_distribution<float> across(-4.f, 4.f), along(2.f, 298.f);
        for (int i = 0; i < kAgents; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Agent");
            go->transform().SetPosition({across(rng), 0.f, along(rng)});
            auto* agent = go->AddComponent<engine::NavMeshAgent>();
            agent->speed = 2.5f;
            agent->obstacleAvoidance = avoidance;
            agents.push_back(agent);
        }
    }

    // Sends every resting agent to a fresh point 10 to 40 m ahead or behind, as walking carriers do.
    void Retarget() {
        std::uniform_real_distribution<float> across(-4.f, 4.f), ahead(10.f, 40.f);
        for (engine::NavMeshAgent* agent : agents) {
            if (agent->HasPath() && agent->RemainingDistance() > 1.f) continue;
            const glm::vec3 p = agent->NextPosition();
            const float z = p.z > 150.f ? p.z - ahead(rng) : p.z + ahead(rng);
            agent->SetDestination({across(rng), 0.f, z});
        }
    }
};

// Argument: the agents' obstacle avoidance quality (0 = None ... 4 = High).
void BM_CrowdFrame(benchmark::State& state) {
    Track track(0.f, 64);
    track.surface->BuildNavMesh();
    track.AddAgents(static_cast<engine::ObstacleAvoidance>(state.range(0)));
    auto& world = track.engine->Service<engine::NavigationWorld>();
    track.Retarget();
    for (int i = 0; i < 120; ++i)
        world.Update(kStep, kStep);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            track.Retarget();
            state.ResumeTiming();
        }
        world.Update(kStep, kStep);
    }
    int moving = 0;
    for (const engine::NavMeshAgent* agent : track.agents)
        moving += glm::length(agent->Velocity()) > 0.5f;
    state.counters["agents"] = static_cast<double>(world.AgentCount());
    state.counters["moving"] = moving;
}
BENCHMARK(BM_CrowdFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One obstacle sliding across the track every frame, so the tiles under it are rebuilt each frame. Its
// path repeats, so the tile cache is emptied each frame: every rebuild voxelises.
void BM_CarveMovingObstacle(benchmark::State& state) {
    Track track(0.f, 64);
    track.surface->BuildNavMesh();
    engine::GameObject* go = engine::GameObject::Create("Mover");
    go->AddComponent<engine::NavMeshObstacle>()->size = {1.f, 2.f, 1.f};
    auto& world = track.engine->Service<engine::NavigationWorld>();
    int frame = 0;
    for (auto _ : state) {
        world.TileCache().Clear();
        go->transform().SetPosition({-3.f + static_cast<float>(frame++ % 60) * 0.1f, 1.f, 100.f});
        world.Update(kStep, kStep);
    }
}
BENCHMARK(BM_CarveMovingObstacle)->Unit(benchmark::kMicrosecond);

// Arguments: voxel size in centimetres (0 = the default of half the agent radius), tile size in voxels.
// Every build voxelises every tile: the tile cache is emptied before each.
void BM_BuildTrack(benchmark::State& state) {
    Track track(static_cast<float>(state.range(0)) / 100.f, static_cast<int>(state.range(1)));
    auto& cache = track.engine->Service<engine::NavigationWorld>().TileCache();
    for (auto _ : state) {
        cache.Clear();
        benchmark::DoNotOptimize(track.surface->BuildNavMesh());
    }
}
BENCHMARK(BM_BuildTrack)
    ->Args({0, 64})
    ->Args({0, 32})
    ->Args({0, 128})
    ->Args({0, 1024})
    ->Args({15, 64})
    ->Args({10, 64})
    ->Unit(benchmark::kMillisecond);

// The same build again with every tile kept from the one before: what a retry of a level pays.
void BM_BuildTrackKept(benchmark::State& state) {
    Track track(0.f, 64);
    track.surface->BuildNavMesh();
    for (auto _ : state)
        benchmark::DoNotOptimize(track.surface->BuildNavMesh());
}
BENCHMARK(BM_BuildTrackKept)->Unit(benchmark::kMillisecond);

} // namespace
