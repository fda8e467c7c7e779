/*
 * Holds the navigation mesh, the crowd that walks on it, and the agents and obstacles registered
 * with it. A build runs in two halves: the first starts the tiles against a snapshot of the
 * obstacles, the second swaps in the finished mesh and puts the agents onto a fresh crowd. Each
 * update first finishes a pending build, then rebuilds tiles whose carving changed, then steps the
 * crowd in up to three passes by update interval. A crowd index of -1 marks an agent that is
 * registered but not on the mesh.
 */
#include "engine/navigation/navigation_world.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/relevance_focus.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/nav_mesh_tile_build.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <span>
#include <thread>

namespace engine {

namespace {

// With the calling thread.
constexpr unsigned kMaxBuildThreads = 8;
constexpr int kMaxQueryNodes = 4096;
// Every tile of the builder's grid, row by row.
std::vector<glm::ivec2> AllTiles(const NavMeshBuilder& builder) {
    std::vector<glm::ivec2> all;
    all.reserve(static_cast<size_t>(builder.TilesX() * builder.TilesZ()));
    for (int z = 0; z < builder.TilesZ(); ++z)
        for (int x = 0; x < builder.TilesX(); ++x)
            all.emplace_back(x, z);
    return all;
}

// The crowd steps in one pass per update interval the relevance focus hands out.
constexpr std::array<int, 3> kPassIntervals = {1, 2, 4};

// Every second frame for the agents stepped every second frame, the frames between for those stepped
// every fourth.
uint64_t PassPhase(int interval) {
    return interval == 4 ? 1 : 0;
}
constexpr int kMinCrowdCapacity = 64;
// Tile and polygon indices share 22 bits of Detour's 32-bit reference, which leaves 10 for the
// salt. 14 tile bits allow 16384 tiles of 256 polygons.
constexpr int kMaxTileBits = 14;
constexpr float kMinTurnSpeed = 0.1f; // metres per second below which an agent keeps its heading
// Half extents of the box searched for mesh when an agent is placed: 2 to each side, 4 up and
// down.
const glm::vec3 kPlacementExtents(2.f, 4.f, 2.f);
// Metres short of the stopping point that count as there. Avoidance keeps an agent heading for a point on the
// mesh edge from ever quite touching it; without this it would creep there forever.
constexpr float kArrivalSlack = 0.05f;

dtCrowdAgentParams ParamsFor(NavMeshAgent& agent, float maxSpeed, bool reduced) {
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.radius, 0.01f);
    p.height = std::max(agent.height, 0.01f);
    p.maxAcceleration = std::max(agent.acceleration, 0.f);
    p.maxSpeed = std::max(maxSpeed, 0.f);
    // The ranges grow with the agent: radius 0.5 gives 4 for collision queries and 15 for path
    // shortening.
    p.collisionQueryRange = p.radius * 8.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.separationWeight = 2.f;
    // Away from the relevance focus an agent steers along its path and keeps apart from others, without
    // sampling velocities or shortening its path.
    if (reduced) {
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
    } else {
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    }
    if (!reduced && agent.obstacleAvoidance != ObstacleAvoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // ResetCrowd stores the sampling sets from index 0 and None has no set, so setting 1 picks
        // set 0.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(agent.obstacleAvoidance) - 1);
    }
    p.queryFilterType = 0;
    p.userData = &agent;
    return p;
}

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

// Detour objects come from its own allocation functions and have to go back through the matching
// free functions.
void NavigationWorld::FreeDetour::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavigationWorld::FreeDetour::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavigationWorld::FreeDetour::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

// hardware_concurrency may report 0. Four hardware threads give 3 workers and sixteen give 7; one
// gives none, and the calling thread then builds all tiles itself.
NavigationWorld::NavigationWorld(Engine& engine)
    : engine_(engine), filter_(std::make_unique<dtQueryFilter>()),
      buildWorkers_(std::min(std::max(std::thread::hardware_concurrency(), 1u), kMaxBuildThreads) - 1) {}

// Components can outlive the world; the cleared world_ keeps NavMeshObstacle::OnDisable from
// calling into it.
NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* agent : agents_) {
        agent->world_ = nullptr;
        agent->crowdIndex_ = -1;
    }
    for (NavMeshObstacle* obstacle : obstacles_)
        obstacle->world_ = nullptr;
}

// Adds up the way from the agent over the corners the crowd knows: from (0,0,0) over (3,0,0) to
// (3,0,4) gives 7. The crowd keeps only the next few corners, so the sum is the whole remaining
// way only when the last one is flagged as the path's end. No corners count as having arrived,
// with length 0.
float NavigationWorld::CornerPathLength(const dtCrowdAgent& agent, bool& reachesEnd) {
    reachesEnd = agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END);
    float length = 0.f;
    glm::vec3 from = ToVec(agent.npos);
    for (int i = 0; i < agent.ncorners; ++i) {
        const glm::vec3 corner = ToVec(&agent.cornerVerts[i * 3]);
        length += glm::distance(from, corner);
        from = corner;
    }
    return length;
}

// A mesh in the making: its builder, and the obstacles as they stood when it began, which its tiles carve.
struct NavigationWorld::PendingBuild {
    PendingBuild(const NavMeshSurface& from, NavMeshBuilder sources)
        : surface(&from), builder(std::move(sources)) {}

    const NavMeshSurface* surface;
    NavMeshBuilder builder;
    std::unique_ptr<dtNavMesh, FreeDetour> mesh;
    std::vector<NavMeshObstacle*> obstacles; // null where one went away meanwhile
    // Runs parallel to obstacles and poses. The tile build holds a span into it, so its size must
    // not change once tiles exists.
    std::vector<ConvexVolume> volumes;
    std::vector<NavMeshObstacle::Pose> poses;
    std::vector<Box> uncarved; // where obstacles that went away meanwhile were carved into the new tiles
    // The room of the crowd made for the new mesh. Agents enabled meanwhile grow it as they would grow the
    // crowd of a finished mesh, so it ends as large as if they had come one by one: a crowd that has to grow
    // later puts every agent back on the mesh in the middle of play.
    int crowdCapacity = 0;
    float crowdRadius = 0.f;
    std::optional<NavMeshTileBuild> tiles; // last: it reads the builder and the volumes until it is done
};

bool NavigationWorld::Build(const NavMeshSurface& surface, NavMeshBuilder builder) {
    return BeginBuild(surface, std::move(builder)) && FinishBuild();
}

// Prepares a new mesh beside the current one. When the grid is too large or the mesh cannot be
// made, the current mesh stays; only a surface without walkable geometry clears it.
bool NavigationWorld::BeginBuild(const NavMeshSurface& surface, NavMeshBuilder builder) {
    // Dropping an unfinished build waits for its workers, which the new build uses next.
    pending_.reset();
    if (!builder.HasGeometry()) {
        Log::Warning("navigation: '" + surface.gameObject().Name() +
                     "' has no walkable geometry to build from");
        ClearMesh();
        return false;
    }
    const int tiles = builder.TilesX() * builder.TilesZ();
    // The tile count rounds up to a power of two: 100 tiles give 128, so 7 bits, which leaves 15
    // bits or 32768 polygons for each tile.
    const int tileBits = std::bit_width(std::bit_ceil(static_cast<unsigned>(tiles))) - 1;
    if (tileBits > kMaxTileBits) {
        Log::Error("navigation: '" + surface.gameObject().Name() + "' needs " + std::to_string(tiles) +
                   " tiles; raise its tile size or voxel size");
        return false;
    }
    dtNavMeshParams params{};
    const glm::vec3 origin = builder.Origin();
    params.orig[0] = origin.x;
    params.orig[1] = origin.y;
    params.orig[2] = origin.z;
    params.tileWidth = params.tileHeight = builder.TileWorldSize();
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    // The build lives on the heap, so the builder and volumes the workers read stay put when the
    // pointer moves into pending_.
    auto pending = std::make_unique<PendingBuild>(surface, std::move(builder));
    pending->mesh.reset(dtAllocNavMesh());
    if (!pending->mesh || dtStatusFailed(pending->mesh->init(&params))) {
        Log::Error("navigation: could not make a mesh of " + std::to_string(tiles) + " tiles");
        return false;
    }
    pending->crowdCapacity = CrowdCapacityFor(crowdCapacity_);
    pending->crowdRadius = pending->builder.Settings().agentRadius;
    for (const NavMeshAgent* agent : agents_)
        pending->crowdRadius = std::max(pending->crowdRadius, agent->radius);
    // The snapshot takes every obstacle, carveOnlyStationary or not; RefreshCarving later fills
    // the holes of those not at rest.
    pending->obstacles = obstacles_;
    for (const NavMeshObstacle* obstacle : obstacles_) {
        pending->volumes.push_back(obstacle->Volume());
        pending->poses.push_back(obstacle->CurrentPose());
    }
    pending->tiles.emplace(pending->builder, AllTiles(pending->builder), pending->volumes, tileCache_,
                           buildWorkers_);
    pending_ = std::move(pending);
    return true;
}

// Without a pending build it only reports whether there is a mesh, so Update can call it every
// frame. pending_ is emptied first, so a failure ends the build too.
bool NavigationWorld::FinishBuild() {
    if (!pending_) return HasNavMesh();
    const std::unique_ptr<PendingBuild> pending = std::move(pending_);
    std::unique_ptr<dtNavMesh, FreeDetour> mesh = std::move(pending->mesh);
    for (NavMeshTileData& tile : pending->tiles->Finish()) {
        if (tile.Empty()) continue;
        // Release zeroes the size, so it is read first. addTile takes over the buffer only on
        // success; otherwise it is freed here.
        const int size = tile.Size();
        unsigned char* data = tile.Release();
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
    }
    // The tile build refers to the builder, which is moved out below.
    pending->tiles.reset();
    std::unique_ptr<dtNavMeshQuery, FreeDetour> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes))) {
        Log::Error("navigation: could not make the mesh query");
        return false;
    }

    // Radii can change while the tiles are being built, so the largest is looked up again.
    float radius = pending->crowdRadius;
    for (const NavMeshAgent* agent : agents_)
        radius = std::max(radius, agent->radius);
    // The old carves describe holes in the old mesh. An obstacle added during the build is left
    // without one, so the next refresh handles it as not yet carved.
    for (NavMeshObstacle* obstacle : obstacles_)
        obstacle->carved_.reset();
    for (size_t i = 0; i < pending->obstacles.size(); ++i) {
        if (!pending->obstacles[i]) continue;
        pending->obstacles[i]->carved_ = std::move(pending->volumes[i]);
        // The pose is the one from the start of the build, so an obstacle that has moved since
        // counts as outdated at the next refresh.
        pending->obstacles[i]->carvedPose_ = pending->poses[i];
    }
    // Holes still waiting to be filled in the old mesh go with it.
    uncarved_ = std::move(pending->uncarved);
    // The crowd still points at the old mesh until ResetCrowd; keep that mesh alive until then.
    std::swap(mesh_, mesh);
    query_ = std::move(query);
    builder_.emplace(std::move(pending->builder));
    owner_ = pending->surface;
    ResetCrowd(pending->crowdCapacity, radius);
    return true;
}

// One surface can own the mesh while another's build is pending, so each is checked by itself.
void NavigationWorld::Release(const NavMeshSurface& surface) {
    if (pending_ && pending_->surface == &surface) pending_.reset();
    if (owner_ == &surface) ClearMesh();
}

// Agents and obstacles stay registered and can go onto the next mesh. The crowd is dropped before
// the mesh it points to.
void NavigationWorld::ClearMesh() {
    for (NavMeshAgent* agent : agents_)
        agent->crowdIndex_ = -1;
    for (NavMeshObstacle* obstacle : obstacles_)
        obstacle->carved_.reset();
    uncarved_.clear();
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    builder_.reset();
    owner_ = nullptr;
    crowdCapacity_ = 0;
    crowdRadius_ = 0.f;
}

// The result is at least 64 and at least the agent count rounded up to a power of two: 100 agents
// give 128.
int NavigationWorld::CrowdCapacityFor(int capacity) const {
    return std::max({capacity, kMinCrowdCapacity, static_cast<int>(std::bit_ceil(agents_.size()))});
}

// Initialising the crowd discards its agents, so their positions are collected first. An agent on
// the crowd goes back to its simulated position, which can differ from its transform when
// updatePosition is off; the others start from their transform.
void NavigationWorld::ResetCrowd(int capacity, float maxRadius) {
    std::vector<glm::vec3> positions;
    positions.reserve(agents_.size());
    for (NavMeshAgent* agent : agents_)
        positions.push_back(agent->crowdIndex_ >= 0 ? agent->simPosition_ : agent->transform().Position());
    capacity = CrowdCapacityFor(capacity);
    if (!crowd_) crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity, maxRadius, mesh_.get())) {
        Log::Error("navigation: could not make the crowd");
        // The agents stay registered, and the next AddAgent or finished build tries to make a
        // crowd again.
        crowd_.reset();
        for (NavMeshAgent* agent : agents_)
            agent->crowdIndex_ = -1;
        return;
    }
    crowdCapacity_ = capacity;
    crowdRadius_ = maxRadius;
    // Low, Medium, Good and High: more velocity samples, finer around the best one.
    constexpr unsigned char kSampling[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = kSampling[i][0];
        avoidance.adaptiveRings = kSampling[i][1];
        avoidance.adaptiveDepth = kSampling[i][2];
        crowd_->setObstacleAvoidanceParams(i, &avoidance);
    }
    for (size_t i = 0; i < agents_.size(); ++i) {
        agents_[i]->crowdIndex_ = -1;
        Place(*agents_[i], positions[i]);
    }
}

std::optional<NavMeshHit> NavigationWorld::FindNearest(const glm::vec3& position,
                                                       const glm::vec3& halfExtents) const {
    if (!query_) return std::nullopt;
    dtPolyRef ref = 0;
    float point[3];
    // Detour reports success with a zero reference when it finds no polygon in the box, so both
    // are tested.
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, filter_.get(), &ref, point)) ||
        !ref)
        return std::nullopt;
    return NavMeshHit{ToVec(point), ref};
}

std::optional<glm::vec3> NavigationWorld::SamplePosition(const glm::vec3& position, float maxDistance) const {
    // The search box reaches past the sphere at its corners: for a distance of 1, a point 0.9 off
    // in both x and z is inside the box but 1.27 away, and is refused.
    const auto hit = FindNearest(position, glm::vec3(maxDistance));
    if (!hit || glm::distance(hit->position, position) > maxDistance) return std::nullopt;
    return hit->position;
}

std::optional<NavMeshHit> NavigationWorld::FindPlacement(const glm::vec3& position) const {
    return FindNearest(position, kPlacementExtents);
}

// Moves the agent onto the nearest mesh point and gives it a crowd slot. Without a crowd, mesh
// nearby or a free slot it returns false and the agent stays registered at index -1.
bool NavigationWorld::Place(NavMeshAgent& agent, const glm::vec3& position) {
    agent.crowdIndex_ = -1;
    if (!crowd_) return false;
    const auto hit = FindPlacement(position);
    if (!hit) return false;
    const float speed = agent.isStopped ? 0.f : agent.speed;
    const dtCrowdAgentParams params = ParamsFor(agent, speed, false);
    const int index = crowd_->addAgent(&hit->position.x, &params);
    if (index < 0) return false;
    agent.crowdIndex_ = index;
    // Records what the crowd was given, so BeforeCrowdStep sends only changes.
    agent.pushed_ = {agent.radius, agent.height, speed, agent.acceleration, agent.obstacleAvoidance, false};
    agent.simPosition_ = hit->position;
    if (agent.updatePosition) agent.transform().SetPosition(hit->position);
    // A new crowd slot has no target, so the destination is set again, after the index is in
    // place.
    if (agent.hasDestination_) agent.SetDestination(agent.destination_);
    return true;
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    agents_.push_back(&agent);
    agent.crowdIndex_ = -1;
    // It waits for the mesh in the making, and goes onto it with the others.
    if (pending_) {
        // A 65th agent on 64 places doubles them to 128.
        if (static_cast<int>(agents_.size()) > pending_->crowdCapacity ||
            agent.radius > pending_->crowdRadius) {
            pending_->crowdCapacity = CrowdCapacityFor(pending_->crowdCapacity * 2);
            pending_->crowdRadius = std::max(pending_->crowdRadius, agent.radius);
        }
        return;
    }
    if (!mesh_) return;
    // ResetCrowd places this agent too, as it is already in the list. A capacity of 0 stays 0 when
    // doubled, and CrowdCapacityFor then raises it.
    if (!crowd_ || static_cast<int>(agents_.size()) > crowdCapacity_ || agent.radius > crowdRadius_)
        ResetCrowd(crowdCapacity_ * 2, std::max(crowdRadius_, agent.radius));
    else
        Place(agent, agent.transform().Position());
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    // The slot has to be freed while the index is still known.
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    std::erase(agents_, &agent);
}

void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
    // Without a carve CarveOutdated holds, which makes the next refresh take the volume.
    obstacle.carved_.reset();
    obstacles_.push_back(&obstacle);
}

// The hole can be in the current mesh, in the tiles being built, or in both; each mesh has its own
// list of boxes to fill later.
void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    if (pending_) {
        // The entry is nulled rather than erased, because its index also leads to the volume that
        // the workers may still be reading.
        const auto it = std::find(pending_->obstacles.begin(), pending_->obstacles.end(), &obstacle);
        if (it != pending_->obstacles.end()) {
            const ConvexVolume& volume =
                pending_->volumes[static_cast<size_t>(it - pending_->obstacles.begin())];
            if (pending_->builder.Reaches(volume)) pending_->uncarved.push_back({volume.minXZ, volume.maxXZ});
            *it = nullptr;
        }
    }
    if (obstacle.carved_ && builder_ && builder_->Reaches(*obstacle.carved_))
        uncarved_.push_back({obstacle.carved_->minXZ, obstacle.carved_->maxXZ});
    obstacle.carved_.reset();
    std::erase(obstacles_, &obstacle);
}

// Takes the volumes as last carved, not where the obstacles stand now, so tiles agree with what
// each obstacle has on record.
std::vector<ConvexVolume> NavigationWorld::ObstacleVolumes() const {
    std::vector<ConvexVolume> volumes;
    volumes.reserve(obstacles_.size());
    for (const NavMeshObstacle* obstacle : obstacles_)
        if (obstacle->carved_) volumes.push_back(*obstacle->carved_);
    return volumes;
}

void NavigationWorld::RefreshCarving(float deltaTime) {
    std::vector<Box> dirty;
    std::swap(dirty, uncarved_);
    // Tiles under a carve that reaches the mesh are built again.
    const auto touch = [&](const std::optional<ConvexVolume>& carved) {
        if (carved && builder_->Reaches(*carved)) dirty.push_back({carved->minXZ, carved->maxXZ});
    };
    for (NavMeshObstacle* obstacle : obstacles_) {
        // Once it moves off, the hole is marked for filling and forgotten, so coming to rest again
        // counts as a first carve.
        if (obstacle->carveOnlyStationary && !obstacle->Stationary(deltaTime)) {
            touch(obstacle->carved_);
            obstacle->carved_.reset();
            continue;
        }
        if (!obstacle->CarveOutdated()) continue;
        // Both places are marked: the old hole has to be filled and the new one cut.
        touch(obstacle->carved_);
        obstacle->carved_ = obstacle->Volume();
        obstacle->carvedPose_ = obstacle->CurrentPose();
        touch(obstacle->carved_);
    }
    // Rebuilding waits until every obstacle is up to date, so a tile shared by several is built
    // once with their final volumes.
    if (!dirty.empty()) RebuildTiles(dirty);
}

void NavigationWorld::RebuildTiles(const std::vector<Box>& areas) {
    std::vector<glm::ivec2> tiles;
    for (const Box& box : areas) {
        // Both ends are inclusive, and y holds the tile's z. Boxes can overlap, so each tile is
        // listed once.
        glm::ivec2 first, last;
        if (!builder_->TileRange(box.min, box.max, first, last)) continue;
        for (int z = first.y; z <= last.y; ++z)
            for (int x = first.x; x <= last.x; ++x)
                if (std::find(tiles.begin(), tiles.end(), glm::ivec2(x, z)) == tiles.end())
                    tiles.emplace_back(x, z);
    }
    if (tiles.empty()) return;
    // Has to outlive the tile build, which holds a span into it.
    const std::vector<ConvexVolume> volumes = ObstacleVolumes();
    std::vector<NavMeshTileData> built =
        NavMeshTileBuild(*builder_, tiles, volumes, tileCache_, buildWorkers_).Finish();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const glm::ivec2 t = tiles[i];
        // Detour refuses a tile where one already stands, so the old one goes first. If the new
        // data is empty, the place stays without a tile.
        if (const dtTileRef ref = mesh_->getTileRefAt(t.x, t.y, 0)) mesh_->removeTile(ref, nullptr, nullptr);
        if (built[i].Empty()) continue;
        const int size = built[i].Size();
        unsigned char* data = built[i].Release();
        if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
    }
}

void NavigationWorld::Update(float deltaTime, float) {
    // A build left pending ends here, waiting for its workers if need be.
    FinishBuild();
    if (!mesh_) return;
    RefreshCarving(deltaTime);
    // Carving is refreshed even when no time passes; the crowd needs a positive step.
    if (!crowd_ || deltaTime <= 0.f) return;
    // An agent's radius can grow after the crowd was made for a smaller maximum.
    float radius = crowdRadius_;
    for (const NavMeshAgent* agent : agents_)
        radius = std::max(radius, agent->radius);
    if (radius > crowdRadius_) ResetCrowd(crowdCapacity_, radius);
    // Services live as long as the engine: once found the focus is kept.
    if (!focus_) focus_ = engine_.FindService<RelevanceFocus>();
    const uint64_t frame = engine_.Time().frameCount;
    // A ring of frame times. It must hold at least four, the number the longest interval adds up.
    recentSteps_[frame % recentSteps_.size()] = deltaTime;
    // Agents away from the focus step on their turns only, with the time since their last step; a
    // dormant one does not step at all. Each pass steps the agents of one interval, with the others left
    // out of the crowd for it: agents of one interval keep apart from each other, so they all step in the
    // same frames, and the intervals take turns on different frames.
    std::array<bool, kPassIntervals.size()> anyInPass{};
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        const int interval = focus_ ? focus_->UpdateInterval(agent->simPosition_) : 1;
        // Interval 0 means dormant. A pass of -1 keeps the agent out of every pass of this frame.
        agent->dormant_ = interval == 0;
        agent->pass_ = -1;
        if (agent->dormant_) continue;
        if (!RelevanceFocus::OnTurn(interval, frame, PassPhase(interval))) continue;
        for (size_t pass = 0; pass < kPassIntervals.size(); ++pass)
            if (kPassIntervals[pass] == interval) agent->pass_ = static_cast<int>(pass);
        if (agent->pass_ < 0) continue;
        anyInPass[static_cast<size_t>(agent->pass_)] = true;
        BeforeCrowdStep(*agent, interval > 1);
    }
    for (size_t pass = 0; pass < kPassIntervals.size(); ++pass) {
        if (!anyInPass[pass]) continue;
        // The crowd updates only active agents, so the flag selects those of this pass.
        for (NavMeshAgent* agent : agents_)
            if (agent->crowdIndex_ >= 0)
                crowd_->getEditableAgent(agent->crowdIndex_)->active = agent->pass_ == static_cast<int>(pass);
        float passTime = 0.f;
        // Covers the frames since the last turn: interval 4 at 0.016 s a frame adds up to 0.064 s.
        for (int i = 0; i < kPassIntervals[pass]; ++i)
            passTime += recentSteps_[(frame - static_cast<uint64_t>(i)) % recentSteps_.size()];
        crowd_->update(passTime, nullptr);
        for (NavMeshAgent* agent : agents_)
            if (agent->crowdIndex_ >= 0 && agent->pass_ == static_cast<int>(pass))
                AfterCrowdStep(*agent, passTime);
    }
    // addAgent takes an inactive slot as free, so a flag left off would let a new agent overwrite
    // one that is merely waiting for its turn.
    for (NavMeshAgent* agent : agents_)
        if (agent->crowdIndex_ >= 0) crowd_->getEditableAgent(agent->crowdIndex_)->active = true;
}

// Works out the speed limit for the coming step from the corners the last one left. If they do not
// reach the path's end, the end is still far off and the limit stays at full speed.
void NavigationWorld::BeforeCrowdStep(NavMeshAgent& agent, bool reduced) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    float speed = agent.isStopped ? 0.f : agent.speed;
    if (agent.hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        bool reachesEnd = false;
        const float remaining = CornerPathLength(*ag, reachesEnd);
        if (reachesEnd) {
            // With acceleration 8 and 1 left to the stopping distance, the limit is 4, the root of
            // 2 * 8 * 1.
            const float toStop = remaining - agent.stoppingDistance;
            if (toStop <= kArrivalSlack) speed = 0.f;
            // The speed from which braking at the agent's acceleration ends at the stopping distance.
            else if (agent.autoBraking)
                speed = std::min(speed, std::sqrt(2.f * agent.acceleration * toStop));
        }
    }
    const NavMeshAgent::CrowdSettings wanted{
        agent.radius, agent.height, speed, agent.acceleration, agent.obstacleAvoidance, reduced};
    // Most of the settings rarely change, so the crowd is told only when one differs from what it
    // last received.
    if (wanted == agent.pushed_) return;
    const dtCrowdAgentParams params = ParamsFor(agent, speed, reduced);
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    agent.pushed_ = wanted;
}

// Copies the step's result to the agent: path status, position, then heading. While a path is
// still being worked out, the status keeps its last value.
void NavigationWorld::AfterCrowdStep(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    if (agent.hasDestination_) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID)
            agent.status_ = ag->partial || agent.destinationOffMesh_ ? NavMeshPathStatus::PathPartial
                                                                     : NavMeshPathStatus::PathComplete;
        else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
            agent.status_ = NavMeshPathStatus::PathInvalid;
    }
    // The crowd has no valid place for the agent, so its position and transform stay as they were.
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    agent.simPosition_ = ToVec(ag->npos);
    Transform& t = agent.transform();
    if (agent.updatePosition) t.SetPosition(agent.simPosition_);
    // The second component is world z, so flat.y below is the z speed.
    const glm::vec2 flat(ag->vel[0], ag->vel[2]);
    if (!agent.updateRotation || glm::length(flat) < kMinTurnSpeed) return;
    const glm::vec3 forward = t.Forward();
    const float current = std::atan2(forward.x, forward.z);
    // The remainder picks the shorter way round: from 170 to -170 degrees the difference of -340
    // becomes 20.
    const float turn = std::remainder(std::atan2(flat.x, flat.y) - current, glm::two_pi<float>());
    // The time is that of the whole pass, so an agent stepped every fourth frame turns as fast as
    // one stepped every frame.
    const float maxTurn = glm::radians(agent.angularSpeed) * deltaTime;
    // The rotation is replaced by a turn about y alone, so any tilt of the object is dropped.
    t.SetRotation(glm::angleAxis(current + std::clamp(turn, -maxTurn, maxTurn), glm::vec3(0.f, 1.f, 0.f)));
}

} // namespace engine
