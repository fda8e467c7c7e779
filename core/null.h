// Null tests that read the same for raw pointers, engine references (empty once destroyed) and
// smart pointers.
#pragma once

namespace Utils::Null {

template <class T> constexpr bool Is(const T& obj) {
    return !static_cast<bool>(obj);
}

template <class T> constexpr bool IsNot(const T& obj) {
    return static_cast<bool>(obj);
}

} // namespace Utils::Null
