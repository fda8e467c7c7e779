#include "world/material_blink.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace World {

void MaterialBlink::Start() {
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) mat = renderer->material();
    // Counted from the first frame: from game time 0, a blinker made a minute into the run would flicker
    // at every frame until its switches had caught up with the clock.
    nextSwitch = std::max(nextSwitch, engine::Time::TimeSinceStart());
}

void MaterialBlink::Update() {
    if (!mat || engine::Time::TimeSinceStart() < nextSwitch) return;
    const bool on = State;
    mat->SetColor(ColorProperty, on ? OnColor : OffColor);
    State = !State;
    nextSwitch += on ? OffDuration : OnDuration;
}

} // namespace World
