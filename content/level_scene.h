// A level scene: the world that the loader brings in under the boot scene.
#pragma once

#include "engine/core/scene.h"

namespace Content {

void BuildLevelScene(engine::Scene& scene);

} // namespace Content
