/*
 * Builds the ready-made tweens: each function asks the current engine's manager for a record of
 * one kind and fills in its end values. Nothing moves yet, and start values are not read here; the
 * manager takes them when the tween's delay is over, which leaves the caller time to chain setters
 * on the returned handle. Transform tweens are tied to their transform from the start, while
 * value, time scale and delayed-call tweens have no target until SetTarget gives them one.
 */
#include "engine/tween/tweens.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

#include <algorithm>

namespace engine::Tweens {
namespace {

using detail::TweenKind;
using detail::TweenRecord;

// Looked up on every call, so a tween belongs to whichever engine is current when it is made.
TweenManager& Manager() {
    return Engine::Current().Service<TweenManager>();
}

// A tween of `t`, with `fill` setting its end values.
template <class Fill> Tween OnTransform(Transform& t, TweenKind kind, float duration, Fill fill) {
    TweenManager& manager = Manager();
    Tween tween = manager.Make(kind, duration);
    // The tween was made just above, so the lookup cannot return null.
    TweenRecord& r = *manager.Record(tween);
    r.transform = &t;
    // One token serves as both guards: this one protects the transform pointer and stays even if
    // SetTarget later names another target.
    r.transformLiveness = t.gameObject().LivenessToken();
    r.target = &t;
    r.targetLiveness = r.transformLiveness;
    fill(r);
    return tween;
}

Tween MoveAxes(Transform& t, TweenKind kind, const glm::vec3& to, const glm::bvec3& axes, float duration) {
    return OnTransform(t, kind, duration, [&](TweenRecord& r) {
        r.to = glm::vec4(to, 0);
        // Components of `to` on unselected axes are ignored, so the callers below can pass 0 for
        // them.
        r.axes = axes;
    });
}

Tween RotateTo(Transform& t, TweenKind kind, const glm::quat& to, float duration) {
    // At the end of the tween this quaternion is written to the transform as it is, so it has to
    // be of unit length already.
    return OnTransform(t, kind, duration, [&](TweenRecord& r) { r.rotationTo = glm::normalize(to); });
}

// With no target set, KillTarget cannot find this tween and no object's end stops it. Whatever the
// two functions refer to must outlive it, or the caller must tie it to an object with SetTarget.
template <class T>
Tween Value(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration) {
    TweenManager& manager = Manager();
    Tween tween = manager.Make(TweenKind::Value, duration);
    TweenRecord& r = *manager.Record(tween);
    r.to = detail::ToVec4(end);
    r.access = detail::ValueAccess<T>{std::move(getter), std::move(setter)};
    return tween;
}

} // namespace

Tween Move(Transform& t, const glm::vec3& to, float duration) {
    return MoveAxes(t, TweenKind::Position, to, glm::bvec3(true), duration);
}
Tween MoveX(Transform& t, float x, float duration) {
    return MoveAxes(t, TweenKind::Position, {x, 0, 0}, {true, false, false}, duration);
}
Tween MoveY(Transform& t, float y, float duration) {
    return MoveAxes(t, TweenKind::Position, {0, y, 0}, {false, true, false}, duration);
}
Tween MoveZ(Transform& t, float z, float duration) {
    return MoveAxes(t, TweenKind::Position, {0, 0, z}, {false, false, true}, duration);
}
Tween LocalMove(Transform& t, const glm::vec3& to, float duration) {
    return MoveAxes(t, TweenKind::LocalPosition, to, glm::bvec3(true), duration);
}
Tween LocalMoveX(Transform& t, float x, float duration) {
    return MoveAxes(t, TweenKind::LocalPosition, {x, 0, 0}, {true, false, false}, duration);
}
Tween LocalMoveY(Transform& t, float y, float duration) {
    return MoveAxes(t, TweenKind::LocalPosition, {0, y, 0}, {false, true, false}, duration);
}
Tween LocalMoveZ(Transform& t, float z, float duration) {
    return MoveAxes(t, TweenKind::LocalPosition, {0, 0, z}, {false, false, true}, duration);
}

Tween Jump(Transform& t, const glm::vec3& to, float height, int jumps, float duration) {
    return OnTransform(t, TweenKind::Jump, duration, [&](TweenRecord& r) {
        r.to = glm::vec4(to, 0);
        r.jumpHeight = height;
        // With 0 jumps the arc would vanish and the move would be a straight line.
        r.jumps = std::max(1, jumps);
    });
}

Tween Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    // The angles become a single orientation, so whole turns are lost: a 360 degree turn ends
    // where it began, and 270 degrees about one axis from rest is played as 90 the other way.
    return RotateTo(t, TweenKind::Rotation, EulerToQuat(eulerDegrees), duration);
}
Tween Rotate(Transform& t, const glm::quat& to, float duration) {
    return RotateTo(t, TweenKind::Rotation, to, duration);
}
Tween LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    return RotateTo(t, TweenKind::LocalRotation, EulerToQuat(eulerDegrees), duration);
}
Tween LocalRotate(Transform& t, const glm::quat& to, float duration) {
    return RotateTo(t, TweenKind::LocalRotation, to, duration);
}

Tween Scale(Transform& t, const glm::vec3& to, float duration) {
    return OnTransform(t, TweenKind::Scale, duration, [&](TweenRecord& r) { r.to = glm::vec4(to, 0); });
}
Tween Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec3(to), duration);
}

Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                 bool fadeOut) {
    return OnTransform(t, TweenKind::ShakeScale, duration, [&](TweenRecord& r) {
        r.shakeStrength = strength;
        // Together with the manager's own minimum of one point, this keeps even a very short shake
        // visible.
        r.vibrato = std::max(1, vibrato);
        r.randomness = randomness;
        r.fadeOut = fadeOut;
        // Replaces the default ease so that the shake points are passed at an even pace; SetEase
        // on the result can still change it.
        r.ease = Ease::Linear;
    });
}

// The getter is called at most once, when the tween starts; the setter is called each time the
// value is applied.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Value<float>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, const glm::vec2& end,
         float duration) {
    return Value<glm::vec2>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& end,
         float duration) {
    return Value<glm::vec3>(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, const glm::vec4& end,
         float duration) {
    return Value<glm::vec4>(std::move(getter), std::move(setter), end, duration);
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    Tween tween = Value<float>(nullptr, std::move(onValue), to, duration);
    TweenRecord& r = *Manager().Record(tween);
    r.from = detail::ToVec4(from);
    // Tells the manager to keep the given start value, as there is no getter to ask. Setting it
    // after Make is in time because values are first applied by a later update.
    r.hasFrom = true;
    return tween;
}

// Unless SetUpdate(true) is chained, this tween runs on the very time it is changing, and would
// stand still at a scale of 0.
Tween TimeScale(float to, float duration) {
    TweenManager& manager = Manager();
    Tween tween = manager.Make(TweenKind::TimeScale, duration);
    manager.Record(tween)->to = detail::ToVec4(to);
    return tween;
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    // The wait is the tween's duration and the callback its OnComplete, so a plain Kill cancels
    // the call while Kill(true) makes it at once.
    return Manager().Make(TweenKind::Interval, seconds).OnComplete(std::move(callback)).SetUpdate(realTime);
}

Sequence NewSequence() {
    return Manager().MakeSequence();
}

// The address must be the one stored: for the transform shortcuts that is the Transform, not its
// game object.
int KillTarget(const void* target, bool complete) {
    return Manager().KillTarget(target, complete);
}

} // namespace engine::Tweens
