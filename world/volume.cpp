/*
 * Adds the collider to its own object, so Trigger and the bounds must be set before Start.
 */
#include "world/volume.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"

namespace World {

void Volume::Start() {
    if (!Trigger) return;
    auto* box = gameObject().AddComponent<engine::BoxCollider>();
    // Extents are half sizes, hence the doubling.
    box->SetSize(bounds.extents * 2.f);
    box->SetCenter(bounds.center);
    box->SetTrigger(true);
}

} // namespace World
