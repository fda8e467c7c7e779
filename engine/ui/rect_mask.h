// Clips the drawing and the pointer hits of its descendants to its own rectangle (its screen bounds).
#pragma once

#include "engine/core/behaviour.h"

namespace engine::ui {

class RectMask : public Behaviour {};

} // namespace engine::ui
