// The base of the game's controller components.
#pragma once

#include "engine/core/behaviour.h"

namespace Kernel {

class HyperController : public engine::Behaviour {};

} // namespace Kernel
