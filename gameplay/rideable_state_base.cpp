/*
 * Helpers for the carrier's states: one restarts the carrying animation, the other sends the agent
 * ahead.
 */
#include "gameplay/rideable_state_base.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "gameplay/animator_ex.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void RideableStateBase::CarryAnimation() const {
    AnimatorEx::TriggerAnimation(*Rideable()->animator, CarryTrigger);
}

void RideableStateBase::SetWalkTarget() const {
    // The target is a fixed point: set at z = 5, it stays at z = 15.
    Rideable()->agent->SetDestination(Rideable()->transform().Position() + glm::vec3(0, 0, 10));
}

} // namespace Gameplay
