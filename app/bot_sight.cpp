#include "app/bot_sight.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "gameplay/rideable.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {
// How much of each new velocity sample enters the estimate; agents jitter from frame to frame.
constexpr float kVelocitySmoothing = 0.3f;
constexpr float kSidewaysMemory = 0.3f; // seconds over which a carrier's sideways speed fades
constexpr int kLooksBetweenSearches = 15;
// Farther than any carrier walks or is carried between two looks: one left far behind that the level
// started again ahead of the rider.
constexpr float kStartedElsewhere = 5.f; // metres
} // namespace

glm::vec3 SeenCarrier::At(float seconds) const {
    const float sideways = kSidewaysMemory * (1 - std::exp(-seconds / kSidewaysMemory));
    return position + glm::vec3(velocity.x * sideways, 0, velocity.z * seconds);
}

float SeenCarrier::CoinsPerMetre() const {
    return carrier->rideSpeed > 0 ? carrier->incomeRate / carrier->rideSpeed : 0;
}

void BotSight::Search(engine::Engine& engine) {
    known_.clear();
    for (Gameplay::Rideable* carrier : engine.FindObjectsOfType<Gameplay::Rideable>())
        known_.push_back({carrier, std::nullopt});
    obstacles_.clear();
    for (engine::GameObject* obstacle : engine.FindGameObjectsWithTag("Obstacle"))
        for (const engine::Collider* collider : obstacle->GetComponentsInChildren<engine::Collider>())
            obstacles_.push_back(collider->WorldBounds());
    finish_ = engine.FindWithTag("Finish");
    looksUntilNewCarriers_ = kLooksBetweenSearches;
}

void BotSight::LookForNewCarriers(engine::Engine& engine) {
    // Carriers spawned during play stand at the scene's root, beside everything else the level
    // made: a look at the roots finds them without a walk through every character's bones.
    for (const engine::Scene* scene : engine.Scenes().LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            Gameplay::Rideable* carrier = root->GetComponent<Gameplay::Rideable>();
            if (carrier && std::none_of(known_.begin(), known_.end(),
                                        [carrier](const Known& k) { return k.carrier == carrier; }))
                known_.push_back({carrier, std::nullopt});
        }
    looksUntilNewCarriers_ = kLooksBetweenSearches;
}

void BotSight::Look(engine::Engine& engine) {
    // A level that ended and loaded again leaves the references empty: search the new one whole.
    const bool gone = std::any_of(known_.begin(), known_.end(), [](const Known& k) { return !k.carrier; });
    if (gone || !finish_)
        Search(engine);
    else if (--looksUntilNewCarriers_ <= 0)
        LookForNewCarriers(engine);
    finishZ_ = finish_ ? finish_->transform().Position().z : 1e9f;
    // A carrier started again elsewhere is a new carrier to the eye: forgotten, it is found again as a
    // newly made one is, at the next look for new carriers.
    std::erase_if(known_, [](const Known& k) {
        const Gameplay::Rideable* carrier = k.carrier.Get();
        return carrier && k.last &&
               glm::distance(carrier->transform().Position(), k.last->position) > kStartedElsewhere;
    });

    const float dt = static_cast<float>(engine.Time().deltaTime);
    carriers_.clear();
    for (Known& known : known_) {
        const Gameplay::Rideable* carrier = known.carrier.Get();
        if (!carrier->gameObject().ActiveInHierarchy()) {
            known.last.reset();
            continue;
        }
        SeenCarrier c;
        c.carrier = carrier;
        c.position = carrier->transform().Position();
        c.canRide = carrier->CanRide();
        c.ridden = carrier->Rider() != nullptr;
        if (carrier->agent) c.radius = carrier->agent->radius;
        if (known.last) {
            c.velocity = known.last->velocity;
            if (dt > 1e-5f) {
                const glm::vec3 sample = (c.position - known.last->position) / dt;
                c.velocity += (sample - c.velocity) * kVelocitySmoothing;
            }
        }
        c.velocity.y = 0;
        known.last = c;
        carriers_.push_back(c);
    }
}

bool BotSight::ObstacleAhead(const SeenCarrier& carrier, const glm::vec3& from, float distance) const {
    for (const engine::Bounds& box : obstacles_) {
        const glm::vec3 mn = box.Min() - glm::vec3(carrier.radius),
                        mx = box.Max() + glm::vec3(carrier.radius);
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
