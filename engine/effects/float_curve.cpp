/*
 * Evaluates a piecewise linear curve by binary search over its keys. The constructor and Linear
 * build through AddKey, which keeps the sorted order the search depends on.
 */
#include "engine/effects/float_curve.h"

#include <algorithm>

namespace engine {

FloatCurve::FloatCurve(std::initializer_list<Key> keys) {
    for (const Key& key : keys)
        AddKey(key.time, key.value);
}

FloatCurve FloatCurve::Linear(float start, float end) {
    return FloatCurve{{0.f, start}, {1.f, end}};
}

void FloatCurve::AddKey(float time, float value) {
    const auto at =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    // A key at an existing time goes after it and replaces nothing, which makes a step in the
    // curve.
    keys_.insert(at, Key{time, value});
}

float FloatCurve::Evaluate(float time) const {
    if (keys_.empty()) return 1.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0.f ? (time - a.time) / span : 1.f;
    // Linear(2, 4) at 0.25 has t = 0.25 and gives 2.5.
    return a.value + (b.value - a.value) * t;
}

} // namespace engine
