/*
 * Draws everything from one Mersenne Twister, so the number and order of calls decide what later
 * calls return. The sphere and circle functions retry until a point fits, so they use a varying
 * number of draws.
 */
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace engine::Random {

namespace {
std::mt19937& Generator() {
    // This is the standard's default seed, so a run without InitState repeats the same sequence.
    static std::mt19937 generator(5489u);
    return generator;
}
} // namespace

void InitState(uint32_t seed) { Generator().seed(seed); }

uint32_t Bits() { return Generator()(); }

struct KeepState::Saved {
    std::mt19937 generator;
};

KeepState::KeepState() : saved_(std::make_unique<Saved>(Saved{Generator()})) {}

KeepState::~KeepState() { Generator() = saved_->generator; }

float Value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    return static_cast<float>(Bits() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
    // An empty range returns without using up a draw.
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int. For 10 to 20 the span is 10; Bits
    // of 2^31 gives 10 * 2^31 >> 32 = 5, so the result is 15.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-shift keeps the bias below 2^-32 for any span a game uses.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Bits()) * span) >> 32));
}

glm::vec3 InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // A point too near the centre is drawn again, as dividing by its length would be inexact
        // or divide by zero.
        if (len > 1e-4f) return p / len;
    }
}

glm::vec2 InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::quat Rotation() {
    const float u1 = Value(), u2 = Value() * 6.2831853f, u3 = Value() * 6.2831853f;
    // The squares of a and b add up to 1, so the quaternion has unit length without normalising.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::quat(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3));
}

} // namespace engine::Random
