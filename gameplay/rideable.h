// A carrier: a walking character a rider sits on. Its behaviour lives in its states; this component holds
// what they share and the operations riders and the level drive it with.
#pragma once

#include "core/range.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_pools.h"
#include "engine/core/template.h"
#include "gameplay/i_rideable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
class RigRenderer;
class Transform;
} // namespace engine
namespace Controllers {
class GameController;
}
namespace Gameplay {

class Player;
class RideableStateMachine;
class WorldToUiBase;

class Rideable : public engine::Behaviour, public IRideable {
public:
    static inline const glm::vec4 HighlightColor{1, 1, 1, 0.4f};

    RideableStateMachine* stateMachine = nullptr;
    engine::Transform* rideAnchor = nullptr; // the seat a riding rider is parented to
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::RigRenderer* highlightRenderer = nullptr; // its overlay colour shows the aim highlight
    engine::NavMeshAgent* agent = nullptr;
    engine::Template collectiblePrefab;       // the coin spawned while carrying the user's rider
    engine::ParticleSystem* rideFx = nullptr; // may be unset
    engine::ParticleSystem* stepsFx = nullptr;
    engine::Transform* lookAtPoint = nullptr;

    Utils::Range startSpeed{2, 3};   // navigation speed, drawn each time it starts walking by itself
    float rideSpeed = 4;             // units per second while carrying the user's rider
    float endurance = 1;             // seconds it carries the user's rider before it tires
    float launchPowerMultiplier = 1; // on the impulse the rider leaves it with
    float incomeRate = 1;            // coins per second while carrying the user's rider

    Player* Rider() const { return rider_; }
    // Whether the user's rider may take this carrier; once false it stays false.
    bool CanRide() const { return canRide_; }
    void SetCanRide(bool value) { canRide_ = value; }

    // The rider takes the seat: the user's rider idle -> idleState, riding -> hasRiderState, a
    // computer-controlled rider -> dummyRiderState.
    //
    // A seat already taken by another rider (the user's rider may grab a carrier that carries a
    // computer-controlled one) is settled in favour of the arriving rider: the seated rider falls off,
    // which ends the level in failure a second later, and the arriving rider keeps the seat. Making the
    // arriving rider fall instead cannot work, as its RideFound goes on to enter riding on this carrier.
    void SetRider(Player* rider, bool isIdle);
    void ReleaseRider();
    // The next three switch first and clear Rider after, so the entered state still reaches the rider.
    void Tired();
    void RideableCollided();
    void FinishReachedWithRider();
    void FinishReached();
    void Clap();
    // Shows the highlight colour in this frame only.
    void Highlight() { highlight_ = true; }
    // For a carrier kept for reuse, from a state it can start again from (Restartable): at the pose, it
    // starts as a newly made one does, walking riderless; a computer rider it carried is left where it
    // is, no longer seated (start it again too, or seat it elsewhere).
    void Restart(const glm::vec3& position, const glm::quat& rotation);
    // Walking riderless, carrying a computer rider, tired or fallen: not at the finish and not carrying
    // or holding the user's rider.
    bool Restartable() const;
    // Lets its computer rider go to ride elsewhere, the carrier staying as it is (far behind, asleep,
    // until it is started again).
    void GiveUpRider() { rider_ = nullptr; }
    void GenerateCollectible();
    void AddCoin(engine::GameObject* coin);
    void EnableRideFx();
    void DisableRideFx();
    void CheckStepsFx();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& collider) override;

private:
    Player* rider_ = nullptr;
    bool canRide_ = true;
    bool highlight_ = false;
    glm::vec4 defaultColor_{1.f};
    // As made, for a restart: the agent's speed and the animated model's place (root motion moves it).
    float madeAgentSpeed_ = 0;
    glm::vec3 madeModelPosition_{0.f};
    glm::quat madeModelRotation_{1.f, 0.f, 0.f, 0.f};
    WorldToUiBase* worldToUi_ = nullptr;
    // Coins out at once in a level, all carriers together: made as the carriers are, before play.
    static constexpr size_t kCoinsAtOnce = 6;
    void ReserveCoins();
    std::optional<engine::ObjectPools::PoolId> coinPool_;
    Controllers::GameController* gameController_ = nullptr;
};

} // namespace Gameplay
