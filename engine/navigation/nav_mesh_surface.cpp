/*
 * Collects the enabled sources under an object into a builder and passes it to the navigation
 * world, which owns the mesh and runs the build at once or in two halves.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

NavMeshBuildSettings NavMeshSurface::Settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.maxSlope = maxSlope;
    s.stepHeight = stepHeight;
    s.voxelSize = voxelSize;
    s.tileSize = tileSize;
    return s;
}

NavMeshBuilder NavMeshSurface::Sources() const {
    NavMeshBuilder builder(Settings());
    for (const NavMeshSource* source : gameObject().GetComponentsInChildren<NavMeshSource>()) {
        if (!source->Enabled()) continue;
        const std::vector<glm::vec3> vertices = source->WorldVertices();
        // A blocking source gives only its points, since it cuts as one convex volume; its
        // triangles are not used.
        if (source->area == NavMeshArea::Walkable)
            builder.AddWalkable(vertices, source->TriangleIndices());
        else
            builder.AddBlocked(ConvexVolume::Enclosing(vertices));
    }
    return builder;
}

bool NavMeshSurface::BuildNavMesh() {
    return Engine::Current().Service<NavigationWorld>().Build(*this, Sources());
}

bool NavMeshSurface::BeginBuildNavMesh() {
    return Engine::Current().Service<NavigationWorld>().BeginBuild(*this, Sources());
}

bool NavMeshSurface::FinishBuildNavMesh() {
    // Finishes whatever build the world has pending, whichever surface began it.
    return Engine::Current().Service<NavigationWorld>().FinishBuild();
}

void NavMeshSurface::OnDestroy() {
    // The world keeps a plain pointer to the surface its mesh came from, so it has to let go here.
    if (auto* world = Engine::Current().FindService<NavigationWorld>()) world->Release(*this);
}

} // namespace engine
