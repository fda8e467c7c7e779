// The one shared random generator. Seed it for a repeatable run.
#pragma once

#include <cstdint>
#include <memory>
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

// While one lives, draws are made aside: when it ends the generator is back where it was, so that
// something made out of the play's sight (a reserve) leaves the play's draws as they were.
class KeepState {
public:
    KeepState();
    ~KeepState();
    KeepState(const KeepState&) = delete;
    KeepState& operator=(const KeepState&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

} // namespace engine::Random
