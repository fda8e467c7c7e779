// Props afloat beside the track: a buoy with a blinking lamp in the level's colour, and a spinning
// beach ball, both bobbing on the water.
#pragma once

namespace engine {
class Transform;
}

namespace Content {

// Now and then one of them in the water on either side of a tile `length` long.
void MaybeAddWaterProp(engine::Transform& tile, float length);

} // namespace Content
