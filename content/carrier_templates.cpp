/*
 * Describes the kinds of carrier and turns a kind into a template that can build it. A kind joins
 * a look with its tuning numbers; CarrierTemplate builds the body from the look, then adds
 * navigation, riding, effects and hand IK, and hooks up the states last. The components are linked
 * through the parts that BuildCarrierBody returns, so the body has to come first.
 */
#include "content/carrier_templates.h"

#include "content/coin_look.h"
#include "content/coin_popup.h"
#include "content/effect_presets.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/carrier_states.h"
#include "gameplay/rideable.h"
#include "gameplay/rideable_ik.h"

namespace Content {

// The tuning numbers in these kinds go by position, so their order must follow the fields of
// CarrierTuning.
CarrierKind CarrierKind::SteadyWalker() {
    // The everyday carrier: a comfortable ride long enough to line up the next jump.
    return {CarrierLook::SteadyWalker(), {1.6f, 2.0f, 4.2f, 3.6f, 1.0f, 1.0f}};
}

CarrierKind CarrierKind::QuickRunner() {
    // Fast and short: the ride is a dash, and the throw off it is the strongest.
    return {CarrierLook::QuickRunner(), {2.0f, 2.4f, 5.6f, 2.2f, 1.3f, 1.2f}};
}

CarrierKind CarrierKind::Heavy() {
    // Slow and steady with the best pay: a rest between quick carriers.
    return {CarrierLook::Heavy(), {1.2f, 1.5f, 3.4f, 4.6f, 0.85f, 2.0f}};
}

std::vector<CarrierKind> CarrierKind::All() {
    return {SteadyWalker(), QuickRunner(), Heavy()};
}

// Nothing is built at this point: the template holds a name and a function that furnishes the root
// object it is given.
engine::Template CoinTemplate() {
    return {"Coin", [](engine::GameObject& root) {
                BuildCoin(root);
                root.AddComponent<CoinPopupSpawn>();
            }};
}

engine::Template CarrierTemplate(const CarrierKind& kind) {
    // The kind is captured by value, because the function can run after the caller's kind has
    // gone.
    return {kind.look.name, [kind](engine::GameObject& root) {
                const CarrierBody body = BuildCarrierBody(root, kind.look);
                const CarrierTuning& tuning = kind.tuning;

                auto* agent = root.AddComponent<engine::NavMeshAgent>();
                // The collider is optional, with 0.4 as the radius without one; the model further
                // down is used unchecked and must be there.
                agent->radius = body.collider ? body.collider->Radius() : 0.4f;
                agent->height = body.height;
                agent->acceleration = 10;
                agent->stoppingDistance = 0.1f;
                agent->angularSpeed = 360;

                auto* rideable = root.AddComponent<Gameplay::Rideable>();
                rideable->rideAnchor = body.rideAnchor;
                rideable->body = body.body;
                rideable->animator = body.animator;
                rideable->highlightRenderer = body.renderer;
                rideable->agent = agent;
                rideable->lookAtPoint = body.lookAtPoint;
                rideable->collectiblePrefab = CoinTemplate();
                // A range, not a single speed: 1.6 to 2.0 for the steady walker.
                rideable->startSpeed = {tuning.walkSpeedMin, tuning.walkSpeedMax};
                rideable->rideSpeed = tuning.rideSpeed;
                rideable->endurance = tuning.endurance;
                rideable->launchPowerMultiplier = tuning.launchPowerMultiplier;
                rideable->incomeRate = tuning.incomeRate;

                // Both effect objects are children of the root, so they travel with the carrier.
                rideable->rideFx =
                    EffectPresets::AddRideDust(*engine::GameObject::Create("Dust", &root.transform()));
                rideable->stepsFx =
                    EffectPresets::AddFootsteps(*engine::GameObject::Create("Footsteps", &root.transform()));

                auto* ik = body.model->AddComponent<Gameplay::RideableIk>();
                ik->animator = body.animator;
                ik->leftHandIKGoal = body.leftHandIKGoal;
                ik->rightHandIKGoal = body.rightHandIKGoal;
                ik->leftElbowIKHint = body.leftElbowIKHint;
                ik->rightElbowIKHint = body.rightElbowIKHint;
                // Carrying: the hands hold the rider's shins, the elbows out to the sides.
                ik->enabledIK = true;
                // Position weight 1 puts the hands right on their goals, while 0.5 for rotation
                // leaves half of the wrist's turn to the animation.
                ik->leftHandPositionWeight = ik->rightHandPositionWeight = 1;
                ik->leftElbowPositionWeight = ik->rightElbowPositionWeight = 0.8f;
                ik->leftHandRotationWeight = ik->rightHandRotationWeight = 0.5f;

                // Runs last, so the states are wired to a rideable whose fields are already
                // filled.
                Gameplay::WireCarrierStates(*rideable, body.handAnchor);
            }};
}

} // namespace Content
