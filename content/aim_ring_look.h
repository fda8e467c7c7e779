// The look of the aiming ring: a dashed white loop that the aiming scrolls round by its texture offset.
// The dashes are a picture made here; lines name their texture, so the picture is registered under
// kTexture with whatever draws lines.
#pragma once

#include "engine/render/image.h"

namespace engine {
class LineRenderer;
}

namespace Content {

class AimRingLook {
public:
    static constexpr const char* kTexture = "AimRingDashes";

    // Two rounded white dashes with soft ends along u, on transparent; fades out at the ribbon's edges
    // across v.
    static engine::Image DashImage(int width = 64, int height = 16);
    // Closed loop in world space, the dash texture repeating once a metre, a light width and colour.
    static void Apply(engine::LineRenderer& line);
};

} // namespace Content
