/*
 * Each update turns the coin by its speed times the frame's time: at 240 degrees a second, a 1/60
 * s frame gives 4 degrees.
 */
#include "content/coin_spin.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace Content {

void CoinSpin::Update() {
    const engine::TimeState& time = engine::Engine::Current().Time();
    const double step = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    transform().Rotate({0.f, degreesPerSecond * static_cast<float>(step), 0.f}, engine::Space::World);
}

} // namespace Content
