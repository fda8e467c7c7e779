// A span of values that can tell whether a value lies inside and pick a random one.
#pragma once

namespace Utils {

template <class T> class IRange {
public:
    virtual ~IRange() = default;
    virtual bool IsInRange(T value) const = 0;
    virtual T Random() const = 0;
};

} // namespace Utils
