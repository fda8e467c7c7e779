// A shape that carves a hole in the navigation mesh while enabled, so agents plan and steer around it. When
// it moves further than its threshold the tiles around it are rebuilt at the start of the next navigation
// update.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/navigation/convex_volume.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class NavigationWorld;

class NavMeshObstacle : public Behaviour {
public:
    enum class Shape { Box, Capsule };

    // In the object's local space; a capsule stands upright along local y.
    Shape shape = Shape::Box;
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
    float radius = 0.5f;
    float height = 2.f;
    float moveThreshold = 0.1f; // metres moved before the carved hole follows
    // A moving obstacle carves nothing: agents steer around it as they would around a passer-by, and
    // no tiles are rebuilt while it moves. The hole opens once it has stood still for
    // `timeToStationary` seconds of game time, and closes again when it moves off.
    bool carveOnlyStationary = false;
    float timeToStationary = 0.5f;

    // The space it takes out of the mesh, where it stands now.
    ConvexVolume Volume() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    struct Pose {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
        Shape shape = Shape::Box;
        glm::vec3 center{0.f}, size{0.f};
        float radius = 0.f, height = 0.f;
    };

    Pose CurrentPose() const;
    bool CarveOutdated() const;
    static bool Moved(const Pose& from, const Pose& to, float threshold);
    // For carving only while stationary: watches the pose over `deltaTime` and says whether it has
    // stood still long enough.
    bool Stationary(float deltaTime);

    NavigationWorld* world_ = nullptr;
    std::optional<ConvexVolume> carved_;
    Pose carvedPose_;
    Pose restPose_;
    float stillFor_ = 0;
};

} // namespace engine
