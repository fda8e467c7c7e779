// The one shared random generator. Seed it for a repeatable run.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::Random {

void InitState(uint32_t seed);
// A float from 0 to 1, both included.
float Value();
// A float from min to max, both included.
float Range(float min, float max);
// An int from min (included) to max (excluded); min when max <= min.
int Range(int min, int max);
glm::vec3 InsideUnitSphere();
glm::vec3 OnUnitSphere();
glm::vec2 InsideUnitCircle();
glm::quat Rotation();
// Raw 32 bits, for seeding other generators.
uint32_t Bits();

} // namespace engine::Random
