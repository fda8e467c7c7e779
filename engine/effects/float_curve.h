// A float over a normalised time 0..1, as keys joined by straight segments.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

class FloatCurve {
public:
    struct Key {
        float time = 0.f; // 0..1
        float value = 0.f;
    };

    FloatCurve() = default;
    FloatCurve(std::initializer_list<Key> keys);
    // A straight line from `start` at time 0 to `end` at time 1.
    static FloatCurve Linear(float start, float end);

    // Keys are kept sorted by time.
    void AddKey(float time, float value);
    const std::vector<Key>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

    // Before the first key the first value holds, after the last the last; an empty curve is 1.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

} // namespace engine
