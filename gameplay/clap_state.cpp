/*
 * On entry the carrier passes from navigation to physics, starts its clap and looks up the object
 * tagged Finish. Update then turns its forward axis a little further each frame toward that
 * object, in the horizontal plane only, and does nothing while the target is gone.
 */
#include "gameplay/clap_state.h"

#include "core/vector3_ex.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/rideable.h"

#include <glm/geometric.hpp>

namespace Gameplay {

void ClapState::Enter() {
    Rideable()->body->SetKinematic(false);
    Rideable()->agent->SetEnabled(false);
    Rideable()->animator->SetTrigger("Clap");
    lookTarget_ = engine::Ref<engine::GameObject>(engine::Engine::Current().FindWithTag("Finish"));
}

void ClapState::Update() {
    engine::GameObject* target = lookTarget_.Get();
    if (!target) return;
    engine::Transform& t = Rideable()->transform();
    glm::vec3 d = target->transform().Position() - t.Position();
    d.y = 0;
    // Straight above or below the target there is no heading to turn to, and normalizing a
    // near-zero vector would yield NaNs.
    if (glm::length(d) < 1e-4f) return;
    d = glm::normalize(d);
    t.SetForward(Utils::Vector3Ex::Lerp(t.Forward(), d, engine::Time::DeltaTime() * kTurnRate));
}

} // namespace Gameplay
