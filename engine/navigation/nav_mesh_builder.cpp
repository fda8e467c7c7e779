/*
 * Turns walkable triangles and blocking prisms into Detour navigation mesh data, one tile at a
 * time. Ground and permanent blockers are added first; the ground's bounds fix the tile grid, so
 * tile numbers hold only while those bounds do. Gather then picks what reaches a tile and its
 * border, and both BuildTile and InputOf start from it: one runs the Recast steps, the other
 * writes the same sources out as bytes. The per-tile methods are const, and obstacles are passed
 * in on each call instead of being stored.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include "engine/core/log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

namespace {

class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        // Only errors reach the engine's log; Recast's warnings and progress messages are dropped.
        if (category == RC_LOG_ERROR) Log::Error(std::string("navigation build: ") + message);
    }
};

// Each Recast type has its own free function, chosen here by overload, so each early return in
// Build releases whatever had been allocated by then.
struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, FreeRecast>;

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxVertsPerPoly = 6;

// The element count goes in front of the values, so lists that differ only in where they are split
// give different bytes: {1}, {2, 3} does not match {1, 2}, {3}.
template <class T> void Append(std::vector<std::byte>& out, std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t count = values.size();
    const size_t at = out.size();
    out.resize(at + sizeof count + values.size_bytes());
    std::memcpy(out.data() + at, &count, sizeof count);
    if (!values.empty()) std::memcpy(out.data() + at + sizeof count, values.data(), values.size_bytes());
}

template <class T> void Append(std::vector<std::byte>& out, const T& value) {
    Append(out, std::span<const T>(&value, 1));
}

} // namespace

// What one tile's build reads besides the settings: its voxel grid and what reaches into it.
struct NavMeshBuilder::TileSources {
    int tileX = 0, tileZ = 0;
    rcConfig cfg{};
    // These point into the builder and the caller's obstacles, so the sources must not outlive the
    // call that gathered them.
    std::vector<const Mesh*> meshes;
    std::vector<const ConvexVolume*> cuts; // blocked sources, then obstacles
    bool carved = false;                   // obstacles among the cuts
};

NavMeshBuilder::NavMeshBuilder(const NavMeshBuildSettings& settings) : settings_(settings) {
    // A size outside the range is moved to its nearest end, so 8 becomes 16; this also keeps
    // TileWorldSize above zero for the divisions below.
    settings_.tileSize = std::clamp(settings_.tileSize, 16, 1024);
}

void NavMeshBuilder::AddWalkable(std::span<const glm::vec3> vertices, std::span<const int> triangles) {
    if (vertices.empty() || triangles.size() < 3) return;
    Mesh mesh;
    mesh.min = mesh.max = vertices[0];
    for (const glm::vec3& v : vertices) {
        mesh.vertices.insert(mesh.vertices.end(), {v.x, v.y, v.z});
        mesh.min = glm::min(mesh.min, v);
        mesh.max = glm::max(mesh.max, v);
    }
    // Either winding counts as ground facing up.
    const float minUp = std::cos(glm::radians(settings_.maxSlope));
    // Leftover indices that do not fill a triangle are dropped: 7 indices give 2 triangles.
    const size_t count = triangles.size() / 3;
    mesh.triangles.assign(triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(count * 3));
    mesh.areas.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3& a = vertices[triangles[i * 3]];
        const glm::vec3 n =
            glm::cross(vertices[triangles[i * 3 + 1]] - a, vertices[triangles[i * 3 + 2]] - a);
        const float len = glm::length(n);
        // The upward share of the unit normal is the cosine of the slope, so the 45 degree limit
        // accepts 0.707 and above. A triangle without area is marked unwalkable before the
        // division by its zero length. Steep triangles stay in the mesh, as they still fill space
        // when the tile is voxelised.
        mesh.areas[i] = len > 0.f && std::abs(n.y) / len >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }
    // The first mesh sets the bounds outright and later ones widen them. Their minimum is the
    // origin of the tile grid, so a mesh reaching below it in x or z shifts the tiles.
    if (meshes_.empty()) {
        boundsMin_ = mesh.min;
        boundsMax_ = mesh.max;
    } else {
        boundsMin_ = glm::min(boundsMin_, mesh.min);
        boundsMax_ = glm::max(boundsMax_, mesh.max);
    }
    meshes_.push_back(std::move(mesh));
}

void NavMeshBuilder::AddBlocked(ConvexVolume volume) {
    if (volume.CornerCount() >= 3) blocked_.push_back(std::move(volume));
}

float NavMeshBuilder::TileWorldSize() const {
    // With 64 voxels of 0.25 metres a tile is 16 metres wide.
    return static_cast<float>(settings_.tileSize) * settings_.CellSize();
}

int NavMeshBuilder::TilesX() const {
    // A part tile at the far side still needs a whole one: 40 metres over 16 gives 3. Ground with
    // no width still gets one tile.
    return std::max(1, static_cast<int>(std::ceil((boundsMax_.x - boundsMin_.x) / TileWorldSize())));
}

int NavMeshBuilder::TilesZ() const {
    return std::max(1, static_cast<int>(std::ceil((boundsMax_.z - boundsMin_.z) / TileWorldSize())));
}

int NavMeshBuilder::BorderCells() const {
    // With radius 0.5 and cells of 0.25 this is 2 + 3 = 5 cells. The margin lets erosion and
    // region building see past the tile's edge, so neighbouring tiles agree where they meet.
    return static_cast<int>(std::ceil(settings_.agentRadius / settings_.CellSize())) + 3;
}

bool NavMeshBuilder::TileRange(const glm::vec2& min, const glm::vec2& max, glm::ivec2& first,
                               glm::ivec2& last) const {
    const float tile = TileWorldSize();
    // A shape also affects tiles whose border it enters. With tiles of 16 metres and a border of
    // 1.25, one from x = 17 to 20 lies in tile 1 but reaches back to 15.75, so tile 0 is included.
    const float reach = static_cast<float>(BorderCells()) * settings_.CellSize();
    const glm::vec2 origin(boundsMin_.x, boundsMin_.z);
    first = glm::ivec2(glm::floor((min - reach - origin) / tile));
    last = glm::ivec2(glm::floor((max + reach - origin) / tile));
    // Clamping each end on one side only makes a shape outside the grid come out with first above
    // last, which the return value reports as no tiles.
    first = glm::max(first, glm::ivec2(0));
    last = glm::min(last, glm::ivec2(TilesX() - 1, TilesZ() - 1));
    return first.x <= last.x && first.y <= last.y;
}

bool NavMeshBuilder::Reaches(const ConvexVolume& volume) const {
    // Only height is compared. The step height is taken off the bottom just as Build does when it
    // cuts, so a shape floating less than a step above the ground still counts.
    return volume.CornerCount() >= 3 && volume.minY - settings_.stepHeight <= boundsMax_.y &&
           volume.maxY >= boundsMin_.y;
}

NavMeshBuilder::TileSources NavMeshBuilder::Gather(int tileX, int tileZ,
                                                   std::span<const ConvexVolume> obstacles) const {
    const NavMeshBuildSettings& s = settings_;
    TileSources sources;
    sources.tileX = tileX;
    sources.tileZ = tileZ;
    rcConfig& cfg = sources.cfg;
    cfg.cs = s.CellSize();
    cfg.ch = s.CellHeight();
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and the climb rounds down, so rounding errs towards less walkable
    // ground: with cells 0.25 wide and 0.125 high, a height of 2 is 16 cells, a step of 0.4 is 3
    // and a radius of 0.5 is 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes count cells, so their extent on the ground follows the voxel size: 64 cells of
    // 0.25 metres cover 4 square metres.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = BorderCells();
    // The grid carries the border on both sides, for example 64 + 2 * 5 = 74 cells.
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;

    const float tile = TileWorldSize();
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // For tile 1 with the origin at 0, tiles of 16 and a border of 1.25, the box runs from 14.75
    // to 33.25. The vertical range comes from the bounds of all the ground, so it is the same for
    // each tile.
    cfg.bmin[0] = boundsMin_.x + static_cast<float>(tileX) * tile - border;
    cfg.bmin[1] = boundsMin_.y - s.stepHeight;
    cfg.bmin[2] = boundsMin_.z + static_cast<float>(tileZ) * tile - border;
    cfg.bmax[0] = boundsMin_.x + static_cast<float>(tileX + 1) * tile + border;
    cfg.bmax[1] = boundsMax_.y + s.agentHeight;
    cfg.bmax[2] = boundsMin_.z + static_cast<float>(tileZ + 1) * tile + border;
    const glm::vec2 boxMin(cfg.bmin[0], cfg.bmin[2]), boxMax(cfg.bmax[0], cfg.bmax[2]);

    for (const Mesh& m : meshes_)
        if (m.min.x <= boxMax.x && m.max.x >= boxMin.x && m.min.z <= boxMax.y && m.max.z >= boxMin.y)
            sources.meshes.push_back(&m);
    // Without ground there is nothing to cut, so the cuts stay empty and `carved` stays false even
    // if an obstacle lies here.
    if (sources.meshes.empty()) return sources;
    for (const ConvexVolume& v : blocked_)
        if (v.OverlapsXZ(boxMin, boxMax)) sources.cuts.push_back(&v);
    for (const ConvexVolume& v : obstacles)
        if (v.OverlapsXZ(boxMin, boxMax)) {
            sources.cuts.push_back(&v);
            sources.carved = true;
        }
    return sources;
}

NavMeshTileData NavMeshBuilder::BuildTile(int tileX, int tileZ,
                                          std::span<const ConvexVolume> obstacles) const {
    return Build(Gather(tileX, tileZ, obstacles));
}

// Writes down what Build would read, in a fixed order, so equal bytes mean equal input. Anything
// new that Build comes to depend on must be appended here too, or tiles that differ would look the
// same. A tile without ground gives no bytes at all.
NavMeshBuilder::TileInput NavMeshBuilder::InputOf(int tileX, int tileZ,
                                                  std::span<const ConvexVolume> obstacles) const {
    const TileSources sources = Gather(tileX, tileZ, obstacles);
    TileInput tileInput;
    if (sources.meshes.empty()) return tileInput;
    tileInput.carved = sources.carved;
    std::vector<std::byte>& input = tileInput.bytes;
    const NavMeshBuildSettings& s = settings_;
    // Build hands these to Detour unrounded, while the config holds them only in whole cells, so
    // two different radii could otherwise give the same bytes.
    for (const float value : {s.agentRadius, s.agentHeight, s.stepHeight})
        Append(input, value);
    Append(input, sources.tileX);
    Append(input, sources.tileZ);
    Append(input, sources.cfg);
    // The number of meshes, and later of cuts, marks where each group ends.
    Append(input, sources.meshes.size());
    for (const Mesh* m : sources.meshes) {
        Append(input, std::span<const float>(m->vertices));
        Append(input, std::span<const int>(m->triangles));
        Append(input, std::span<const unsigned char>(m->areas));
    }
    Append(input, sources.cuts.size());
    for (const ConvexVolume* v : sources.cuts) {
        Append(input, std::span<const float>(v->footprint));
        Append(input, v->minY);
        Append(input, v->maxY);
    }
    return tileInput;
}

// Runs the Recast steps from triangles to polygons and packs the result for Detour. An empty
// result stands both for a failed step and for a tile with nothing to walk on, so callers cannot
// tell the two apart from it.
NavMeshTileData NavMeshBuilder::Build(const TileSources& sources) const {
    if (sources.meshes.empty()) return {};
    const NavMeshBuildSettings& s = settings_;
    const rcConfig& cfg = sources.cfg;
    const int tileX = sources.tileX, tileZ = sources.tileZ;

    RecastLog ctx;
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    for (const Mesh* m : sources.meshes)
        if (!rcRasterizeTriangles(&ctx, m->vertices.data(), static_cast<int>(m->vertices.size() / 3),
                                  m->triangles.data(), m->areas.data(), static_cast<int>(m->areas.size()),
                                  *solid, cfg.walkableClimb))
            return {};
    // The ledge filter has to follow this one, which can make spans walkable again that the ledge
    // filter had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The later steps need only the compact field, so the larger grid is released early to keep
    // peak memory down.
    solid.reset();
    // Blocking shapes are cut before erosion, so the agent radius keeps agents off their edges too.
    for (const ConvexVolume* v : sources.cuts)
        rcMarkConvexPolyArea(&ctx, v->footprint.data(), v->CornerCount(), v->minY - s.stepHeight, v->maxY,
                             RC_NULL_AREA, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // Regions are grown from these distances, so this must come first, and after erosion so that
    // it measures the shrunken area.
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return {};
    // A tile whose ground was all filtered, cut or eroded away ends here, without an error being
    // logged.
    if (contours->nconts == 0) return {};
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return {};
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return {};
    if (poly->npolys == 0) return {};
    // Vertex indices are 16 bits wide and 0xffff marks an unused corner, so a tile can hold at
    // most 65534 vertices.
    if (poly->nverts >= 0xffff) {
        Log::Error("navigation build: a tile has too many vertices; use a smaller tile size");
        return {};
    }
    // Detour's query filter accepts a polygon by its flags, and one with none set is never
    // entered.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these in world units, unlike the cell counts in the config.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    params.tileX = tileX;
    // Detour calls the second horizontal axis of its tile grid y; here that is z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from the config, whose box still includes the border
    // that Recast removes when it traces contours.
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Detour allocates the buffer, and it leaves with the returned value, so it has to be released
    // through Detour as well.
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    return {data, size};
}

} // namespace engine
