// How a looping tween starts its next loop.
#pragma once

namespace engine {

enum class LoopType {
    Restart, // jump back to the start
    Yoyo,    // play backwards, then forwards again
};

} // namespace engine
