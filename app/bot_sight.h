// What the autoplay bot sees of the track in one frame: the carriers with the velocity it has watched
// them move at, the obstacles' boxes and the finish line.
#pragma once

#include "engine/core/bounds.h"
#include "engine/core/object.h"

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine
namespace Gameplay {
class Rideable;
}

namespace App {

constexpr float kCarrierSpeedBound = 3.f; // metres per second no walking carrier exceeds

struct SeenCarrier {
    const Gameplay::Rideable* carrier = nullptr;
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    bool canRide = false; // the ring would light it
    bool ridden = false;  // a rider sits on it: grabbing it knocks that rider off

    float radius = 0.4f; // of its body

    // Where it will be in `seconds`. Carriers walk down the track; their sideways steps are the
    // crowd's avoidance, which turns again within a fraction of a second, so only a little of the
    // sideways speed is carried forward.
    glm::vec3 At(float seconds) const;
    // Coins it pays per metre it carries the user's rider: the track is the same length whoever carries.
    float CoinsPerMetre() const;
};

class BotSight {
public:
    // Looks at the scene again; velocities come from the movement since the last look. The obstacles,
    // the finish and the first carriers are found by a search of the whole scene once per level;
    // carriers spawned later are looked for every few looks: a search costs more than the rest of
    // the bot's thinking, and a carrier spawned far ahead can wait.
    void Look(engine::Engine& engine);

    const std::vector<SeenCarrier>& Carriers() const { return carriers_; }
    const std::vector<engine::Bounds>& Obstacles() const { return obstacles_; }
    const SeenCarrier* Find(const Gameplay::Rideable* carrier) const;
    // Whether `carrier` walking straight down the track from `from` for `distance` metres runs into an
    // obstacle it is not already beside or past.
    bool ObstacleAhead(const SeenCarrier& carrier, const glm::vec3& from, float distance) const;
    // Z of the finish line, or a very large number while there is none.
    float FinishZ() const { return finishZ_; }

private:
    void Search(engine::Engine& engine);
    void LookForNewCarriers(engine::Engine& engine);

    struct Known {
        engine::Ref<Gameplay::Rideable> carrier;
        std::optional<SeenCarrier> last; // at the previous look, while it was active
    };

    std::vector<Known> known_;
    engine::Ref<engine::GameObject> finish_;
    int looksUntilNewCarriers_ = 0;
    std::vector<SeenCarrier> carriers_;
    std::vector<engine::Bounds> obstacles_;
    float finishZ_ = 1e9f;
};

} // namespace App
