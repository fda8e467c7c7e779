/*
 * Works out the voxel dimensions from the settings, falling back on the agent radius when no voxel
 * size is given.
 */
#include "engine/navigation/nav_mesh_build_settings.h"

#include <algorithm>

namespace engine {

float NavMeshBuildSettings::CellSize() const {
    // The lower limit of 0.05 keeps a radius of zero from giving empty voxels.
    return voxelSize > 0.f ? voxelSize : std::max(agentRadius * 0.5f, 0.05f);
}

float NavMeshBuildSettings::CellHeight() const {
    return CellSize() * 0.5f;
}

} // namespace engine
