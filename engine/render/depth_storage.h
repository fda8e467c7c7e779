// Storage for a 24-bit depth texture, clamped at its edges: sampled as plain depth values, or through
// depth comparison (a shadow map's filtered lookups).
#pragma once

namespace engine {

enum class DepthSampling { Values, Comparison };

// Defines the storage of the GL texture `texture` (left bound to GL_TEXTURE_2D).
void DefineDepthStorage(unsigned texture, int width, int height, DepthSampling sampling);

} // namespace engine
