// A component whose first-frame and per-frame steps do nothing. It overrides no hook, so the frame
// loop never calls it.
#pragma once

#include "engine/core/behaviour.h"

namespace Utils {

class TestCompression : public engine::Behaviour {};

} // namespace Utils
