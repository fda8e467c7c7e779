// Making a picture smaller on the CPU: pictures rendered large and shown small (item pictures) keep
// smooth edges.
#pragma once

#include "engine/render/image.h"

namespace engine {

// Each `factor` x `factor` block of `source` becomes one pixel, averaged with the colours weighted by
// their alpha, so edges against a transparent background keep their colour instead of darkening. The
// size is rounded down; a factor below 2 copies the picture.
Image Downscale(const Image& source, int factor);

} // namespace engine
