// The confetti burst of a finished level and of the opening's snap: bright flakes thrown up, tumbling
// down; played on demand.
#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace Content {

engine::ParticleSystem* AddConfetti(engine::GameObject& object);

} // namespace Content
