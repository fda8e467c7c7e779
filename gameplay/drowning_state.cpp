/*
 * Hides the rider, spawns the splash at its x and z but at a fixed height of -0.5, and fails the
 * level half a second later.
 */
#include "gameplay/drowning_state.h"

#include "engine/core/engine.h"
#include "gameplay/player.h"

namespace Gameplay {

void DrowningState::Enter() {
    const glm::vec3 p = Player()->transform().Position();
    Player()->gameObject().SetActive(false);
    engine::Engine::Current().Instantiate(splashFxPrefab, glm::vec3(p.x, -0.5f, p.z), glm::quat(1, 0, 0, 0));
    CallLevelFailed(0.5f);
}

} // namespace Gameplay
