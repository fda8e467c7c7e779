// Shortcuts that make tweens on the running engine's TweenManager. Every tween starts on the next tween
// update, takes its start value then (after its delay) and uses the out-quad curve unless told otherwise.
// Transform tweens are found by KillTarget(&transform) and die with the transform's object.
//
// Other modules build their own tweens from To(): a UI fade and a fill amount are
//   Tweens::To([&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, 0.f, 0.3f).SetTarget(g);
//   Tweens::To([&i] { return i.fillAmount; }, [&i](float f) { i.fillAmount = f; }, 1.f, 1.f).SetTarget(i);
// where SetTarget(component) makes KillTarget(&component) find them and kills them with the component.
#pragma once

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_completion.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Transform;

namespace Tweens {

Tween Move(Transform& t, const glm::vec3& to, float duration);
Tween MoveX(Transform& t, float x, float duration);
Tween MoveY(Transform& t, float y, float duration);
Tween MoveZ(Transform& t, float z, float duration);
Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
Tween LocalMoveZ(Transform& t, float z, float duration);
// To `to` in world space along `jumps` arcs, each rising `height` above the straight line; ends exactly at
// `to`.
Tween Jump(Transform& t, const glm::vec3& to, float height, int jumps, float duration);
// The shortest way to the rotation; Euler angles in degrees (z, then x, then y).
Tween Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration);
Tween Rotate(Transform& t, const glm::quat& to, float duration);
Tween LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration);
Tween LocalRotate(Transform& t, const glm::quat& to, float duration);
// Local scale.
Tween Scale(Transform& t, const glm::vec3& to, float duration);
Tween Scale(Transform& t, float to, float duration);
// Shakes the local scale around the scale it has at the start and ends exactly there. `vibrato` shakes a
// second; `randomness` (0..180 degrees) turns each shake off the straight swing back; `fadeOut` shrinks them
// towards the end. Linear unless given another curve.
Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// A value read by `getter` at the start and written by `setter` on every update.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, const glm::vec2& end,
         float duration);
Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& end,
         float duration);
Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, const glm::vec4& end,
         float duration);
// A plain number from `from` to `to`, handed to `onValue` on every update.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// The engine's global time scale (never below 0). Usually with SetUpdate(true), as it stops scaled time.
Tween TimeScale(float to, float duration);

// Calls `callback` once after `seconds`; on real time unless told otherwise. Kill() cancels it.
Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime = true);

Sequence NewSequence();

// Kills the running tweens of `target` without completing them, unless told to; returns how many.
int KillTarget(const void* target, bool complete = false);

} // namespace Tweens
} // namespace engine
