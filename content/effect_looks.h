// Tells the effects drawer how the game's particles and lines look: the pictures their names stand for.
#pragma once

namespace engine {
class Engine;
}

namespace Content {

// Does nothing without a renderer (headless runs).
void RegisterEffectLooks(engine::Engine& engine);

} // namespace Content
