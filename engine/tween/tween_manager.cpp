/*
 * Advances tweens through delay, loops and easing and writes the resulting values. Update steps
 * each top-level record; Step works out the new time and hands it to Seek, which takes the start
 * values once the delay is over, then applies a plain tween's value or moves a sequence's entries,
 * whose children come back through Seek. Records are pooled and named by index and generation.
 * Release only marks them gone and FreeKilled recycles them after the update's loop, so callbacks
 * may make or kill tweens meanwhile. A dead target is reported upwards through targetLost_.
 */
#include "engine/tween/tween_manager.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {
namespace {

using detail::kNoTween;
using detail::TweenKind;
using detail::TweenRecord;

constexpr double kForever = std::numeric_limits<double>::infinity();
// Frame steps add up with rounding; a tween this close to its end has reached it.
constexpr double kEndTolerance = 1e-6;

template <class T> T Mix(const T& a, const T& b, float k) {
    return a * (1.f - k) + b * k; // exact at both ends
}

template <class T> T Narrow(const glm::vec4& v) {
    if constexpr (std::is_same_v<T, float>)
        return v.x;
    else
        return T(v);
}

// -1 for forever; a sequence plays its tweens' loops once each.
int Loops(const TweenRecord& r) {
    if (r.loops < 0) return r.parent != kNoTween ? 1 : -1;
    // A count of 0 plays once, like 1.
    return std::max(1, r.loops);
}

Transform* LiveTransform(const TweenRecord& r) {
    return r.transformLiveness && r.transformLiveness->alive ? r.transform : nullptr;
}

// Without a token there is nothing to watch, so a tween with no target does not count as gone.
bool Gone(const std::shared_ptr<detail::Liveness>& liveness) {
    return liveness && !liveness->alive;
}

} // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine), alive_(std::make_shared<detail::Liveness>()) {}

TweenManager::~TweenManager() {
    // Handles share this token, so those that outlive the manager see the flag and leave their
    // pointer alone.
    alive_->alive = false;
}

Tween TweenManager::Make(TweenKind kind, float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        // Each record has its own allocation, so references held by Step or Seek stay valid when a
        // callback makes a tween and this list grows.
        records_.push_back(std::make_unique<TweenRecord>());
    }
    TweenRecord& r = At(index);
    r.inUse = true;
    r.kind = kind;
    r.duration = std::max(0.f, duration);
    // A tween made by a callback during Update lands beyond the count that its loop took, so it
    // first advances in the following update.
    running_.push_back(index);
    return Tween(this, alive_, index, r.generation);
}

Sequence TweenManager::MakeSequence() {
    return Sequence(Make(TweenKind::Sequence, 0));
}

TweenRecord* TweenManager::Record(const Tween& tween) const {
    if (tween.manager_ != this || tween.index_ >= records_.size()) return nullptr;
    TweenRecord& r = At(tween.index_);
    // A reused slot carries a higher generation than the handles of its former tween, which
    // therefore get null.
    return r.inUse && !r.killed && r.generation == tween.generation_ ? &r : nullptr;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    int killed = 0;
    const size_t count = running_.size(); // tweens made by callbacks below are not looked at
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = At(running_[i]);
        // A null target matches nothing; otherwise it would kill every tween that has no target.
        if (r.killed || r.parent != kNoTween || r.target != target || !target) continue;
        Kill(r, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::RunningCount() const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [this](uint32_t i) {
        const TweenRecord& r = At(i);
        // Killed records stay listed until FreeKilled runs, so they have to be skipped here.
        return !r.killed && r.parent == kNoTween;
    }));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = At(running_[i]);
        // Children are moved by their sequence's Seek; stepping them here as well would advance
        // them twice.
        if (r.killed || r.parent != kNoTween) continue;
        Step(r, r.realTime ? unscaledDeltaTime : deltaTime);
    }
    FreeKilled();
}

// Whole length including the delay: a delay of 0.5 and 3 loops of 1 second give 3.5. With no
// duration the loops are ignored, so even an endless tween of length 0 ends after its delay.
double TweenManager::Span(const TweenRecord& r) const {
    if (r.duration <= 0) return r.delay;
    const int loops = Loops(r);
    return loops < 0 ? kForever : r.delay + r.duration * loops;
}

void TweenManager::Step(TweenRecord& r, double dt) {
    const double span = Span(r);
    double to = r.time + dt;
    // Snapping to the exact span lets the completion test below compare without a tolerance.
    if (to >= span - kEndTolerance) to = span;
    targetLost_ = false;
    Seek(r, r.time, to, false);
    if (r.killed) return;
    // The lost target may belong to a child; either way the whole top-level tween ends, without
    // OnComplete or OnKill.
    if (targetLost_) {
        Release(r, false);
        return;
    }
    if (r.time >= span) {
        // Set before the callback so that a Kill(true) from inside OnComplete goes straight to
        // Release and does not complete a second time.
        r.completing = true;
        if (r.onComplete) r.onComplete();
        Release(r, true);
    }
}

// Shows `r` at `to` on its own timeline (delay included) and runs the callbacks passed since `from`.
void TweenManager::Seek(TweenRecord& r, double from, double to, bool silent) {
    // This has to come before Startup, which uses the transform without a check of its own.
    if (Gone(r.targetLiveness) || Gone(r.transformLiveness)) {
        targetLost_ = true;
        return;
    }
    r.time = to;
    if (!r.started) {
        // Start values are read when the delay is over, not when the tween is made, so movement
        // during the delay is taken into account. OnUpdate does not run while waiting.
        if (to < r.delay) return;
        Startup(r);
        from = r.delay - 1; // the sequence's entries at 0 count as passed
    }
    const double a = from - r.delay, b = std::max(0.0, to - r.delay);
    if (r.kind == TweenKind::Sequence)
        SeekSequence(r, a, b, silent);
    else
        Apply(r, b);
    if (!silent && !r.killed && r.onUpdate) r.onUpdate();
}

// `from` below 0 means "before the start".
void TweenManager::SeekSequence(TweenRecord& r, double from, double to, bool silent) {
    const double d = r.duration;
    if (d <= 0) {
        // There is no length to divide by, so the entries are shown at 0; callbacks there run only
        // while `from` is still negative.
        SeekEntries(r, std::min(from, 0.0), 0, silent);
        return;
    }
    const int64_t lastLoop = Loops(r) < 0 ? std::numeric_limits<int64_t>::max() : Loops(r) - 1;
    auto clampLoop = [&](double loop) {
        return std::clamp(static_cast<int64_t>(loop), int64_t{0}, lastLoop);
    };
    const bool forward = to >= from;
    // The loops that the motion (from, to] or [to, from) passes, in the order it passes them.
    const double lo = std::max(from, 0.0);
    // With d = 2, moving from 1.5 to 4.5 gives floor(0.75) = 0 and ceil(2.25) - 1 = 2, so loops 0,
    // 1 and 2 are shown. Moving from 1.5 to 4 stops at loop 1: a boundary reached going forward
    // still shows the end of the earlier loop.
    const int64_t first = forward ? clampLoop(std::floor(lo / d)) : clampLoop(std::ceil(lo / d) - 1);
    const int64_t last = forward ? clampLoop(std::ceil(to / d) - 1) : clampLoop(std::floor(to / d));
    const int64_t stepBy = forward ? 1 : -1;
    for (int64_t loop = first;; loop += stepBy) {
        const double base = static_cast<double>(loop) * d;
        double x = from < 0 && loop == first ? from : std::clamp(from - base, 0.0, d);
        const double y = std::clamp(to - base, 0.0, d);
        if (loop != r.sequenceLoop) {
            // Children still stand at the far end of the previous loop and must be put back first;
            // starting from -1 lets callbacks at 0 run again. A Yoyo loop needs neither, as it
            // starts where the last one stopped.
            if (r.loopType == LoopType::Restart) {
                Rewind(r, forward);
                x = forward ? -1 : d;
            }
            r.sequenceLoop = loop;
        }
        // Odd Yoyo loops play the entries backwards: with d = 2, going from 0 to 0.5 in such a
        // loop moves them from 2 to 1.5.
        const bool mirrored = r.loopType == LoopType::Yoyo && loop % 2 == 1;
        if (mirrored)
            SeekEntries(r, x < 0 ? d + 1 : d - x, d - y, silent);
        else
            SeekEntries(r, x, y, silent);
        if (r.killed || loop == last) return;
    }
}

// Moves the sequence's entries from `from` to `to` of one loop, running the callbacks passed on the way.
void TweenManager::SeekEntries(TweenRecord& r, double from, double to, bool silent) {
    const bool forward = to >= from;
    const size_t n = r.entries.size();
    for (size_t k = 0; k < n; ++k) {
        // Going backwards visits the entries in reverse, so where two of them move the same
        // property the earlier one writes last.
        const detail::SequenceEntry& e = r.entries[forward ? k : n - 1 - k];
        if (e.child == kNoTween) {
            // One end of the range is open so that adjoining steps do not run a callback twice:
            // one at 0.5 runs in the step 0.4 to 0.5, not in 0.5 to 0.6.
            const bool passed = forward ? (from < e.at && e.at <= to) : (to <= e.at && e.at < from);
            if (passed && !silent && e.callback) e.callback();
        } else {
            TweenRecord& c = At(e.child);
            const double span = Span(c);
            // Times before the child become -1 and times past its end become its span. A child
            // that is not yet reached or already finished then compares equal below and is left
            // alone, so it does not overwrite what another entry shows.
            double target = to - e.at;
            if (target < 0)
                target = -1;
            else if (target >= span - kEndTolerance)
                target = span;
            if (target == c.time) continue;
            const double before = c.time;
            Seek(c, before, target, silent);
            // A child completes whenever forward playback crosses its end, so a restarting
            // sequence runs this once per loop.
            if (!silent && forward && before < span && target >= span && c.onComplete) c.onComplete();
        }
        if (r.killed) return;
    }
}

// Puts every entry back to the start (or the end) of the sequence without running callbacks.
void TweenManager::Rewind(TweenRecord& r, bool toStart) {
    const size_t n = r.entries.size();
    for (size_t k = 0; k < n; ++k) {
        // The order makes the right entry write last: the earliest one when going to the start,
        // the latest one when going to the end.
        const detail::SequenceEntry& e = r.entries[toStart ? n - 1 - k : k];
        if (e.child == kNoTween) continue;
        TweenRecord& c = At(e.child);
        const double target = toStart ? -1 : Span(c);
        if (c.time != target) Seek(c, c.time, target, true);
    }
}

void TweenManager::Startup(TweenRecord& r) {
    r.started = true;
    Transform* t = LiveTransform(r);
    switch (r.kind) {
    case TweenKind::Value:
        if (!r.hasFrom)
            std::visit(
                [&r](auto& access) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(access)>, std::monostate>)
                        if (access.get) r.from = detail::ToVec4(access.get());
                },
                r.access);
        break;
    case TweenKind::Position:
    case TweenKind::Jump:
        r.from = glm::vec4(t->Position(), 0);
        break;
    case TweenKind::LocalPosition:
        r.from = glm::vec4(t->LocalPosition(), 0);
        break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
        r.rotationFrom = r.kind == TweenKind::Rotation ? t->Rotation() : t->LocalRotation();
        // A quaternion and its negative are the same rotation, so the end pose is unchanged.
        if (glm::dot(r.rotationFrom, r.rotationTo) < 0) r.rotationTo = -r.rotationTo; // the shortest way
        break;
    case TweenKind::Scale:
        r.from = glm::vec4(t->LocalScale(), 0);
        break;
    case TweenKind::ShakeScale:
        r.from = glm::vec4(t->LocalScale(), 0);
        BuildShake(r);
        break;
    case TweenKind::TimeScale:
        r.from.x = static_cast<float>(engine_.Time().timeScale);
        break;
    case TweenKind::Interval:
    case TweenKind::Sequence:
        break;
    }
}

// Shows a plain tween at `time` seconds after its delay, loops included.
void TweenManager::Apply(TweenRecord& r, double time) {
    float progress = 1;
    double loop = 0;
    const int loops = Loops(r);
    // The end is handled apart because the division below would give progress 0 of a loop that
    // does not exist, showing the start value. It also keeps a duration of 0 out of that division.
    if (r.duration <= 0 || (loops >= 0 && time >= Span(r) - r.delay - kEndTolerance)) {
        loop = loops < 0 ? 0 : loops - 1;
    } else {
        // With a duration of 0.5, time 0.6 is loop 1 at progress 0.2; under Yoyo that becomes 0.8.
        // Mirroring comes before easing, so the way back retraces the same curve.
        loop = std::floor(time / r.duration);
        progress = static_cast<float>((time - loop * r.duration) / r.duration);
    }
    if (r.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) progress = 1 - progress;
    ApplyValue(r, r.curve ? r.curve(progress) : EaseValue(r.ease, progress));
}

void TweenManager::ApplyValue(TweenRecord& r, float k) {
    if (r.kind == TweenKind::Value) {
        std::visit(
            [&r, k](auto& access) {
                using A = std::decay_t<decltype(access)>;
                if constexpr (!std::is_same_v<A, std::monostate>) {
                    using T = decltype(access.get());
                    if (access.set) access.set(Narrow<T>(Mix(r.from, r.to, k)));
                }
            },
            r.access);
        return;
    }
    if (r.kind == TweenKind::TimeScale) {
        // A curve that overshoots could otherwise take the scale below 0.
        engine_.Time().timeScale = std::max(0.f, Mix(r.from.x, r.to.x, k));
        return;
    }
    if (r.kind == TweenKind::Interval || r.kind == TweenKind::Sequence) return;

    Transform* t = LiveTransform(r);
    // Looked up again because a custom curve has run since Seek checked and may have destroyed the
    // object.
    if (!t) {
        targetLost_ = true;
        return;
    }
    const glm::vec3 from(r.from), to(r.to);
    switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition: {
        // Starting from the current position leaves the unselected axes alone, so separate tweens
        // can drive x and y of one transform together.
        glm::vec3 p = r.kind == TweenKind::Position ? t->Position() : t->LocalPosition();
        const glm::vec3 moved = Mix(from, to, k);
        for (int i = 0; i < 3; ++i)
            if (r.axes[i]) p[i] = moved[i];
        if (r.kind == TweenKind::Position)
            t->SetPosition(p);
        else
            t->SetLocalPosition(p);
        break;
    }
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
        const glm::quat q =
            k == 1 ? r.rotationTo : glm::normalize(glm::slerp(r.rotationFrom, r.rotationTo, k));
        if (r.kind == TweenKind::Rotation)
            t->SetRotation(q);
        else
            t->SetLocalRotation(q);
        break;
    }
    case TweenKind::Scale:
        t->SetLocalScale(Mix(from, to, k));
        break;
    case TweenKind::Jump: {
        glm::vec3 p = Mix(from, to, k);
        // One parabola per jump, peaking at the jump height halfway through it.
        const float u = k * static_cast<float>(r.jumps);
        // With 2 jumps, k = 0.25 gives u = 0.5 and 4 * 0.5 * 0.5 = 1, the full height; k = 1 gives
        // f = 0, so the last jump lands exactly on the end point.
        const float f = u - std::floor(u);
        p.y += r.jumpHeight * 4 * f * (1 - f);
        t->SetPosition(p);
        break;
    }
    case TweenKind::ShakeScale: {
        // The path runs from the rest scale through every shake point and back to rest.
        const int segments = static_cast<int>(r.shakePoints.size()) + 1;
        // With 4 points there are 5 segments: k = 0.5 gives s = 2.5, halfway between the second
        // and third point. At k = 1 the index stays at 4 with weight 1, which is the rest scale.
        const float s = std::clamp(k, 0.f, 1.f) * static_cast<float>(segments);
        const int i = std::min(static_cast<int>(s), segments - 1);
        auto point = [&r, segments](int j) {
            return j <= 0 || j >= segments ? glm::vec3(0) : r.shakePoints[j - 1];
        };
        t->SetLocalScale(from + Mix(point(i), point(i + 1), s - static_cast<float>(i)));
        break;
    }
    default:
        break;
    }
}

void TweenManager::BuildShake(TweenRecord& r) {
    // Vibrato counts shakes per second: 10 over 0.5 seconds gives 5 points.
    const int points = std::max(1, static_cast<int>(std::lround(r.vibrato * r.duration)));
    const float maxTurn = glm::radians(std::clamp(r.randomness, 0.f, 180.f));
    auto randomUnit = [this] {
        for (;;) {
            const glm::vec3 v(RandomValue() * 2 - 1, RandomValue() * 2 - 1, RandomValue() * 2 - 1);
            const float len2 = glm::dot(v, v);
            // Keeping only points inside the unit ball makes all directions equally likely, and
            // dropping tiny ones avoids dividing by almost 0.
            if (len2 > 1e-4f && len2 <= 1) return v / std::sqrt(len2);
        }
    };
    r.shakePoints.clear();
    glm::vec3 direction = randomUnit();
    for (int i = 0; i < points; ++i) {
        // Over 5 points the strength falls 1, 0.8, 0.6, 0.4, 0.2.
        const float fade = r.fadeOut ? static_cast<float>(points - i) / static_cast<float>(points) : 1.f;
        r.shakePoints.push_back(direction * r.shakeStrength * fade);
        // The next shake swings back to the other side, turned off the straight line by up to `randomness`.
        glm::vec3 axis = glm::cross(direction, randomUnit());
        // A random vector nearly parallel to the direction gives a cross product too short to
        // normalize, so a fixed vector takes its place.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(direction, glm::vec3(0, 1, 0.5f));
        const float turn = (RandomValue() * 2 - 1) * maxTurn;
        direction = glm::angleAxis(turn, glm::normalize(axis)) * -direction;
    }
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
    if (r.killed) return;
    if (r.parent != kNoTween) return; // it goes with its sequence
    if (complete && !r.completing) {
        r.completing = true;
        double end = Span(r);
        if (end == kForever) {
            const double loop = std::floor(std::max(0.0, r.time - r.delay) / r.duration);
            end = r.delay + (loop + 1) * r.duration;
        }
        // Kill may be called from a callback inside another tween's Step, whose own flag has to
        // survive this nested Seek.
        const bool outerLost = std::exchange(targetLost_, false);
        Seek(r, r.time, end, false);
        const bool lost = std::exchange(targetLost_, outerLost);
        if (r.killed) return;
        if (!lost && r.onComplete) r.onComplete();
        if (r.killed) return;
    }
    Release(r, true);
}

// Marks the record gone; it goes back to the pool at the end of the next update, when no callback of it can
// still be running.
void TweenManager::Release(TweenRecord& r, bool runOnKill) {
    if (r.killed) return;
    r.killed = true;
    // From here on existing handles no longer match, even before the slot is reused.
    ++r.generation;
    for (const detail::SequenceEntry& e : r.entries)
        if (e.child != kNoTween) Release(At(e.child), false);
    if (runOnKill && r.onKill) r.onKill();
}

void TweenManager::FreeKilled() {
    const auto gone = std::remove_if(running_.begin(), running_.end(), [this](uint32_t i) {
        const TweenRecord& r = At(i);
        if (!r.inUse || r.parent != kNoTween) return true; // freed with its sequence, or driven by it
        if (!r.killed) return false;
        Free(i);
        return true;
    });
    running_.erase(gone, running_.end());
}

void TweenManager::Free(uint32_t index) {
    TweenRecord& r = At(index);
    // Children go back first, because Reset empties the list that names them.
    for (const detail::SequenceEntry& e : r.entries)
        if (e.child != kNoTween) Free(e.child);
    r.Reset();
    free_.push_back(index);
}

float TweenManager::RandomValue() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // 24 bits fit a float exactly, so the result stays below 1; dividing all 32 bits could round
    // up to it.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

} // namespace engine
