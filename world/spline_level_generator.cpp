/*
 * Takes the spline from its own object and prints nothing without one; a spline with no points
 * prints -1.
 */
#include "world/spline_level_generator.h"

#include "core/debug_ex.h"
#include "engine/core/game_object.h"
#include "world/spline_computer.h"

namespace World {

void SplineLevelGenerator::Start() {
    splineComputer_ = gameObject().GetComponent<SplineComputer>();
    if (splineComputer_) Utils::DebugEx::Print(splineComputer_->PointIndexAt(0.5));
}

} // namespace World
