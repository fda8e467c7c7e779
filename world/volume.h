// A box in space: with Trigger set, it becomes a trigger volume of that box at its first frame.
// AlwaysDraw is an authoring switch with no effect in play.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"

namespace World {

class Volume : public engine::Behaviour {
public:
    bool Trigger = false;
    bool AlwaysDraw = false;
    engine::Bounds bounds; // in the object's own space

    const engine::Bounds& Bounds() const { return bounds; }
    void Start() override;
};

} // namespace World
