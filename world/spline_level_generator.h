// A probe on a spline: at its first frame it prints which control point lies halfway along it.
#pragma once

#include "engine/core/behaviour.h"

namespace World {

class SplineComputer;

class SplineLevelGenerator : public engine::Behaviour {
public:
    void Start() override;

private:
    SplineComputer* splineComputer_ = nullptr;
};

} // namespace World
