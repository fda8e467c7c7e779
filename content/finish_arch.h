// The finish line's look, shared by the arena and the generated levels: a chequered strip across the
// track under an arch with a chequered banner.
#pragma once

namespace engine {
class Transform;
}

namespace Content {

// Built under `at`, the strip centred on its origin across a track `width` metres wide.
void AddFinishArch(engine::Transform& at, float width);

} // namespace Content
