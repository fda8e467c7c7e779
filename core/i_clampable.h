// Something that limits a value to its bounds.
#pragma once

namespace Utils {

template <class T> class IClampable {
public:
    virtual ~IClampable() = default;
    // Below the lower bound gives the lower bound, else above the upper bound gives the upper bound.
    virtual T ClampValue(T value) const = 0;
    // The same, written back in place (the pointer marks the argument as changed at the call site).
    virtual void ClampValue(T* value) const = 0;
};

} // namespace Utils
