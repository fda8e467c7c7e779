// How every level looks: the world's two-colour sky with the ambient light and fog that go with it,
// the sun, and the main camera with the camera rig's brain.
#pragma once

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Content {

struct WorldSky;

// Under `root`; returns the main camera.
engine::Camera* BuildLevelLook(engine::Transform& root, const WorldSky& sky);

// What the water's foam reads, on the camera `camera`: its depth, and the normals of the shores (the
// track, the islands, the scenery; not the characters, the obstacles or grass) from a normals camera.
void AddWaterReading(engine::Camera& camera);

} // namespace Content
