// Builds the navigation mesh at run time from the NavMeshSource geometry under its object.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/navigation/nav_mesh_builder.h"

namespace engine {

class NavigationWorld;

class NavMeshSurface : public Behaviour {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float maxSlope = 45.f; // degrees
    float stepHeight = 0.4f;
    float voxelSize = 0.f; // metres; 0 picks half the agent radius
    int tileSize = 64;     // voxels along a tile side

    // Rebuilds the mesh now from the enabled sources on this object and its active descendants; the new mesh
    // replaces whatever mesh the navigation world held, and agents already walking are put back on it.
    // False (and no mesh) when there is no walkable geometry.
    bool BuildNavMesh();
    // The same build in two halves: the tiles are voxelised on worker threads between the two calls, while
    // this thread does other work (agents enabled meanwhile go onto the new mesh when it is done). False from
    // the first as from BuildNavMesh; the second says whether there is a mesh.
    bool BeginBuildNavMesh();
    bool FinishBuildNavMesh();

    NavMeshBuildSettings Settings() const;

    void OnDestroy() override;

private:
    // From the enabled sources on this object and its active descendants.
    NavMeshBuilder Sources() const;
};

} // namespace engine
