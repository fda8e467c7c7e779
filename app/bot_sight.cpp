#include "app/bot_sight.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "gameplay/rideable.h"

#include <algorithm>

namespace App {

namespace {
// How much of each new velocity sample enters the estimate; agents jitter from frame to frame.
constexpr float kVelocitySmoothing = 0.3f;
constexpr float kCarrierRadius = 0.6f; // how far from an obstacle's box a carrier's body reaches
} // namespace

void BotSight::Look(engine::Engine& engine) {
    const float dt = static_cast<float>(engine.Time().deltaTime);
    std::unordered_map<const Gameplay::Rideable*, SeenCarrier> seen;
    carriers_.clear();
    for (const Gameplay::Rideable* carrier : engine.FindObjectsOfType<Gameplay::Rideable>()) {
        SeenCarrier c;
        c.carrier = carrier;
        c.position = carrier->transform().Position();
        c.canRide = carrier->CanRide();
        c.ridden = carrier->Rider() != nullptr;
        if (auto was = previous_.find(carrier); was != previous_.end()) {
            c.velocity = was->second.velocity;
            if (dt > 1e-5f) {
                const glm::vec3 sample = (c.position - was->second.position) / dt;
                c.velocity += (sample - c.velocity) * kVelocitySmoothing;
            }
        }
        c.velocity.y = 0;
        carriers_.push_back(c);
        seen.emplace(carrier, c);
    }
    previous_ = std::move(seen);

    obstacles_.clear();
    for (engine::GameObject* obstacle : engine.FindGameObjectsWithTag("Obstacle"))
        for (const engine::Collider* collider : obstacle->GetComponentsInChildren<engine::Collider>())
            obstacles_.push_back(collider->WorldBounds());

    const engine::GameObject* finish = engine.FindWithTag("Finish");
    finishZ_ = finish ? finish->transform().Position().z : 1e9f;
}

bool BotSight::ObstacleAhead(const glm::vec3& from, float distance) const {
    for (const engine::Bounds& box : obstacles_) {
        const glm::vec3 mn = box.Min() - glm::vec3(kCarrierRadius),
                        mx = box.Max() + glm::vec3(kCarrierRadius);
        if (from.x <= mn.x || from.x >= mx.x) continue;
        if (from.z < mn.z && from.z + distance > mn.z) return true;
    }
    return false;
}

const SeenCarrier* BotSight::Find(const Gameplay::Rideable* carrier) const {
    const auto it = std::find_if(carriers_.begin(), carriers_.end(),
                                 [carrier](const SeenCarrier& c) { return c.carrier == carrier; });
    return it == carriers_.end() ? nullptr : &*it;
}

} // namespace App
