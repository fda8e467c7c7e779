// A marker for controls in the scene data; it has no fields and no behaviour of its own.
#pragma once

#include "engine/core/behaviour.h"

namespace Views {

class SingleClick : public engine::Behaviour {};

} // namespace Views
