// Agent dimensions and voxel resolution a navigation mesh is built for.
#pragma once

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float maxSlope = 45.f; // degrees
    float stepHeight = 0.4f;
    float voxelSize = 0.f; // metres across a voxel; 0 picks half the agent radius
    int tileSize = 64;     // voxels along a tile side

    float CellSize() const;
    // Half the voxel size: steps and slopes read finer than the footprint.
    float CellHeight() const;
};

} // namespace engine
