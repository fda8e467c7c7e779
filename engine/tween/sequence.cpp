/*
 * Builds a sequence's timeline by adding entries to its tween record. The public calls choose a
 * start time, and Place or PlaceCallback stores the entry and updates two cursors: duration, the
 * end of the timeline, and lastInsert, where Join puts the next tween. With spans of 0.3 and 0.2
 * around an interval of 1.6, the tweens start at 0 and 1.9 and the duration is 2.1.
 */
#include "engine/tween/sequence.h"

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

#include <algorithm>

namespace engine {

// Setting the parent claims the tween, so a second placement is refused with a warning. Entries
// stay in call order, which Insert can make differ from time order.
void Sequence::Place(double at, const Tween& tween) {
    detail::TweenRecord* s = Record();
    detail::TweenRecord* c = Manager() ? Manager()->Record(tween) : nullptr;
    if (!s || !c || c == s) return;
    if (s->started || c->parent != detail::kNoTween) {
        Log::Warning(
            "Sequence: a tween can only be placed in a sequence that has not started, and only once");
        return;
    }
    c->parent = Index();
    c->time = -1;
    s->entries.push_back({at, tween.Index(), {}});
    s->lastInsert = at;
    s->duration = std::max(s->duration, at + Manager()->Span(*c));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (const detail::TweenRecord* s = Record()) Place(s->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (const detail::TweenRecord* s = Record()) Place(s->lastInsert, tween);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    Place(std::max(0.f, seconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::TweenRecord* s = Record(); s && !s->started) {
        // A Join after an interval starts where the interval starts, not where it ends.
        s->lastInsert = s->duration;
        s->duration += std::max(0.f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const detail::TweenRecord* s = Record()) PlaceCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    PlaceCallback(std::max(0.f, seconds), std::move(callback));
    return *this;
}

void Sequence::PlaceCallback(double at, std::function<void()> callback) {
    detail::TweenRecord* s = Record();
    if (!s || s->started) return;
    // With kNoTween as its index, the entry has only the callback. It takes no time, but can
    // extend the duration up to its own position.
    s->entries.push_back({at, detail::kNoTween, std::move(callback)});
    s->lastInsert = at;
    s->duration = std::max(s->duration, at);
}

} // namespace engine
