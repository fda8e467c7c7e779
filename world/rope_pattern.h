// The picture of a rope's surface in its two colours and pattern, for the rope that flicks in play and
// the coiled rope of its shop picture. x runs along the rope, y across it (around it on a tube); the
// picture tiles both ways.
#pragma once

#include "engine/render/image.h"
#include "models/rope_look.h"

#include <string>

namespace World {

namespace RopePattern {

constexpr int kWidth = 64;  // pixels along one repeat
constexpr int kHeight = 32; // pixels across

enum class Surface {
    Ribbon, // a camera-facing line: the edges are shaded darker so it reads as round
    Tube,   // a mesh lit round; y runs once around it
};

engine::Image Picture(const Models::RopeLook& look, Surface surface);
// A name for the look's picture, the same for the same look.
std::string TextureName(const Models::RopeLook& look);

} // namespace RopePattern

} // namespace World
