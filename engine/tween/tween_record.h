// The pooled state of one tween or sequence. Only the tween module reads and writes it.
#pragma once

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

namespace engine {

class Transform;

namespace detail {

inline constexpr uint32_t kNoTween = std::numeric_limits<uint32_t>::max();

enum class TweenKind : uint8_t {
    Value,         // through a getter and a setter
    Position,      // world position, the axes in `axes`
    LocalPosition, // local position, the axes in `axes`
    Rotation,
    LocalRotation,
    Scale, // local scale
    Jump,  // world position along arcs
    ShakeScale,
    TimeScale, // the engine's global time scale
    Interval,  // nothing but time: delayed calls
    Sequence,
};

// Values of every kind travel as a vec4, the unused components 0.
inline glm::vec4 ToVec4(float v) {
    return {v, 0, 0, 0};
}
inline glm::vec4 ToVec4(const glm::vec2& v) {
    return {v, 0, 0};
}
inline glm::vec4 ToVec4(const glm::vec3& v) {
    return {v, 0};
}
inline glm::vec4 ToVec4(const glm::vec4& v) {
    return v;
}

template <class T> struct ValueAccess {
    std::function<T()> get; // empty when the start value was given
    std::function<void(T)> set;
};
using AnyValueAccess = std::variant<std::monostate, ValueAccess<float>, ValueAccess<glm::vec2>,
                                    ValueAccess<glm::vec3>, ValueAccess<glm::vec4>>;

// A tween placed in a sequence at `at` seconds, or a callback when `child` is kNoTween.
struct SequenceEntry {
    double at = 0;
    uint32_t child = kNoTween;
    std::function<void()> callback;
};

struct TweenRecord {
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool started = false; // start values taken
    bool completing = false;
    uint32_t parent = kNoTween; // the sequence that owns it

    TweenKind kind = TweenKind::Interval;
    double duration = 0; // one loop; a sequence's whole timeline
    double delay = 0;
    double time = 0; // position on its own timeline, delay included; -1 in a sequence before it is reached
    int loops = 1;   // -1: forever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    Ease ease = kDefaultEase;
    EaseFunction curve;

    const void* target = nullptr; // what KillTarget finds it by
    std::shared_ptr<Liveness> targetLiveness;
    Transform* transform = nullptr; // what the transform kinds move
    std::shared_ptr<Liveness> transformLiveness;

    bool hasFrom = false;
    glm::vec4 from{0.f}, to{0.f};
    glm::bvec3 axes{true};
    glm::quat rotationFrom{1, 0, 0, 0}, rotationTo{1, 0, 0, 0};
    float jumpHeight = 0;
    int jumps = 1;
    glm::vec3 shakeStrength{0.f};
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    std::vector<glm::vec3> shakePoints;
    AnyValueAccess access;

    std::function<void()> onUpdate, onComplete, onKill;

    std::vector<SequenceEntry> entries;
    double lastInsert = 0;    // where Join places the next tween
    int64_t sequenceLoop = 0; // the loop that the entries show now

    // Back to a fresh record, keeping the generation and the capacity of the lists.
    void Reset();
};

} // namespace detail
} // namespace engine
