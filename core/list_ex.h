// Helpers on indexable lists (anything with size() and operator[]): random picks, the next element
// with or without wrap-around, shuffling and a weighted pick. Random numbers come from engine::Random.
//
// Misuse does not crash: RandomElement and GetNextInLoop on an empty list (or with nothing left to
// pick) log an error and return a default-constructed element (nullptr for pointers and templates).
#pragma once

#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Utils::ListEx {

template <class List> using ElementOf = std::decay_t<decltype(std::declval<const List&>()[0])>;

namespace detail {
template <class List> ElementOf<List> Fail(std::string_view what) {
    engine::Log::Error(std::string(what));
    return ElementOf<List>{};
}

template <class List, class T> int IndexOf(const List& list, const T& element) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == element) return static_cast<int>(i);
    return -1;
}
} // namespace detail

// The element at a uniform random index.
template <class List> ElementOf<List> RandomElement(const List& list) {
    if (list.size() == 0) return detail::Fail<List>("RandomElement on an empty list");
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

// A uniform pick among the elements not contained in `except`.
template <class List, class Except>
requires requires(const Except& e) {
    e.size();
    e[0];
}
ElementOf<List> RandomElement(const List& list, const Except& except) {
    std::vector<size_t> allowed;
    for (size_t i = 0; i < list.size(); ++i)
        if (detail::IndexOf(except, list[i]) < 0) allowed.push_back(i);
    if (allowed.empty()) return detail::Fail<List>("RandomElement: every element is excepted");
    return list[allowed[engine::Random::Range(0, static_cast<int>(allowed.size()))]];
}

// A uniform pick from index `minIndex` mod the count (a negative index wraps from the end) to the last.
template <class List> ElementOf<List> RandomElement(const List& list, int minIndex) {
    const int count = static_cast<int>(list.size());
    if (count == 0) return detail::Fail<List>("RandomElement on an empty list");
    const int first = (minIndex % count + count) % count;
    return list[engine::Random::Range(first, count)];
}

// The element after the first occurrence of `element`, wrapping to the first; an absent element gives
// the first element.
template <class List, class T> ElementOf<List> GetNextInLoop(const List& list, const T& element) {
    const int count = static_cast<int>(list.size());
    if (count == 0) return detail::Fail<List>("GetNextInLoop on an empty list");
    return list[(detail::IndexOf(list, element) + 1) % count];
}

// The element after the first occurrence of `element`; none after the last one or in an empty list. An
// absent element gives the first element.
template <class List, class T> std::optional<ElementOf<List>> GetNext(const List& list, const T& element) {
    const size_t next = static_cast<size_t>(detail::IndexOf(list, element) + 1);
    if (next >= list.size()) return std::nullopt;
    return list[next];
}

// In place: for each i from the first to the one before last, swaps it with a uniform j in [i, count).
template <class List> void Shuffle(List& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
        using std::swap;
        swap(list[i], list[engine::Random::Range(i, count)]);
    }
}

// A random index drawn in proportion to the weights. A weight of +infinity wins at once; weights that
// are not positive, or not numbers, are never drawn. -1 for an empty list or when no weight is positive.
template <class List> int GetRandomWeightedIndex(const List& weights) {
    const int count = static_cast<int>(weights.size());
    if (count == 0) return -1;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const double w = weights[i];
        if (std::isinf(w) && w > 0) return i;
        if (w >= 0) sum += w; // false for NaN
    }
    const double r = engine::Random::Value();
    // The running total is kept as a partial sum over the whole sum, so the last positive weight
    // reaches exactly 1 and a draw of 1 cannot fall through on rounding.
    double partial = 0;
    for (int i = 0; i < count; ++i) {
        const double w = weights[i];
        if (!(w > 0)) continue;
        partial += w;
        if (partial / sum >= r) return i;
    }
    return -1;
}

} // namespace Utils::ListEx
