/*
 * Blends colour and alpha over time from two independent key lists. Constructor and adders both go
 * through InsertSorted, and Sample relies on that order for its binary search, so keys must not
 * enter the lists any other way.
 */
#include "engine/effects/color_gradient.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

namespace {

template <class Key> void InsertSorted(std::vector<Key>& keys, const Key& key) {
    const auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                                     [](float t, const Key& k) { return t < k.time; });
    // Keys with equal times stay in the order they were added. Two interior keys at 0.5 make a
    // hard step: the first ends the blend before 0.5, the second holds from 0.5 on.
    keys.insert(at, key);
}

// `value` reads the blended member of a key.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Read value) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return value(keys.front());
    if (time >= keys.back().time) return value(keys.back());
    // The two returns above leave a time strictly between the first and last key, so `next` has a
    // key before it and is not the end.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
    const float t = span > 0.f ? (time - a.time) / span : 1.f;
    return glm::mix(value(a), value(b), t);
}

} // namespace

ColorGradient::ColorGradient(std::initializer_list<ColorKey> colorKeys,
                             std::initializer_list<AlphaKey> alphaKeys) {
    for (const ColorKey& key : colorKeys)
        InsertSorted(colorKeys_, key);
    for (const AlphaKey& key : alphaKeys)
        InsertSorted(alphaKeys_, key);
}

void ColorGradient::AddColorKey(float time, const glm::vec3& color) {
    InsertSorted(colorKeys_, {time, color});
}

void ColorGradient::AddAlphaKey(float time, float alpha) {
    InsertSorted(alphaKeys_, {time, alpha});
}

glm::vec4 ColorGradient::Evaluate(float time) const {
    const glm::vec3 rgb = Sample(colorKeys_, time, glm::vec3(1.f), [](const ColorKey& k) { return k.color; });
    const float alpha = Sample(alphaKeys_, time, 1.f, [](const AlphaKey& k) { return k.alpha; });
    return {rgb, alpha};
}

} // namespace engine
