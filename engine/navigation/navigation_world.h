// The engine's navigation: the mesh the surfaces build, its queries, and the crowd that walks every enabled
// agent. Each frame, in the Update stage and with the scaled step (a time scale of 0 freezes the agents), it
// first finishes a mesh build left pending and rebuilds the tiles under obstacles that appeared, moved or
// went away, then steps the crowd and writes the agents' positions and headings to their transforms. With a
// relevance focus, agents away from it walk without avoidance sampling, stepped (their transforms moved)
// every second or fourth frame, and dormant ones stand still, unseen by the others, until it comes near.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/navigation/convex_volume.h"
#include "engine/navigation/nav_mesh_build_workers.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_tile_cache.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;
struct dtCrowdAgent;

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
class RelevanceFocus;

struct NavMeshHit {
    glm::vec3 position{0.f};
    std::uint64_t polygon = 0;
};

class NavigationWorld : public EngineSystem {
public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;

    // Before animators and tweens, so they see this frame's walk.
    int SystemOrder() const override { return -100; }
    void Update(float deltaTime, float unscaledDeltaTime) override;

    // Replaces the mesh with every tile of `builder`; agents are put back at the nearest point to where they
    // stood and keep their destinations. False, leaving no mesh, when the builder holds no walkable geometry;
    // false, keeping the old mesh, when the mesh cannot be made (too many tiles, logged).
    bool Build(const NavMeshSurface& surface, NavMeshBuilder builder);
    // Build in two halves, so the calling thread can do other work while the tiles are voxelised on worker
    // threads: BeginBuild starts them (false as Build, and then there is nothing to finish), FinishBuild
    // waits and puts the new mesh in place (whether there is a mesh). Until then queries and agents use the
    // old mesh; the next Update finishes a build left pending, and a new build replaces it.
    bool BeginBuild(const NavMeshSurface& surface, NavMeshBuilder builder);
    bool FinishBuild();
    // Drops the mesh if `surface` built it.
    void Release(const NavMeshSurface& surface);
    bool HasNavMesh() const { return mesh_ != nullptr; }

    // The nearest point on the mesh inside the box of half size `halfExtents` around `position`.
    std::optional<NavMeshHit> FindNearest(const glm::vec3& position, const glm::vec3& halfExtents) const;
    // Where an agent standing near `position` goes on the mesh (2 m sideways, 4 m up or down at most).
    std::optional<NavMeshHit> FindPlacement(const glm::vec3& position) const;
    // The nearest point on the mesh no further than `maxDistance` from `position`.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& position, float maxDistance) const;

    // Driven by the components' enable and disable.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

    // Puts an agent on the mesh at the nearest point to `position`, or leaves it off the mesh when there is
    // none.
    bool Place(NavMeshAgent& agent, const glm::vec3& position);

    // The tiles built before, by their input; builds and re-carves reuse them. It lives as long as the world,
    // across levels.
    NavMeshTileCache& TileCache() { return tileCache_; }

    dtCrowd* Crowd() const { return crowd_.get(); }
    dtNavMeshQuery* Query() const { return query_.get(); }
    int AgentCount() const { return static_cast<int>(agents_.size()); }

    // Length of the path through the agent's next corners; `reachesEnd` tells whether they run to the end.
    static float CornerPathLength(const dtCrowdAgent& agent, bool& reachesEnd);

private:
    struct FreeDetour {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };
    struct Box {
        glm::vec2 min, max;
    };
    struct PendingBuild;

    void ClearMesh();
    // At least `capacity`, the least there is, and room for every agent.
    int CrowdCapacityFor(int capacity) const;
    void ResetCrowd(int capacity, float maxRadius);
    void RefreshCarving(float deltaTime);
    void RebuildTiles(const std::vector<Box>& areas);
    std::vector<ConvexVolume> ObstacleVolumes() const;
    void BeforeCrowdStep(NavMeshAgent& agent, bool reduced);
    void AfterCrowdStep(NavMeshAgent& agent, float deltaTime);

    Engine& engine_;
    const RelevanceFocus* focus_ = nullptr;
    std::unique_ptr<dtNavMesh, FreeDetour> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeDetour> query_;
    std::unique_ptr<dtCrowd, FreeDetour> crowd_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::optional<NavMeshBuilder> builder_;
    NavMeshTileCache tileCache_;
    NavMeshBuildWorkers buildWorkers_;
    std::unique_ptr<PendingBuild> pending_; // after the workers, which its tiles may still be built on
    const NavMeshSurface* owner_ = nullptr;
    int crowdCapacity_ = 0;
    float crowdRadius_ = 0.f;

    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<Box> uncarved_;          // where obstacles went away since the last update
    std::array<float, 4> recentSteps_{}; // the scaled steps of the latest frames, by frame number
};

} // namespace engine
