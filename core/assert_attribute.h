// A marker on a configuration field naming the value it must hold in release data. The game never
// reads it; data checks (the authoring tests) do:
//
//   static inline const Utils::AssertAttribute LoadDevLevelAssert{Utils::AssertionConditionType::False};
//   EXPECT_TRUE(HyperLoader::LoadDevLevelAssert.Check(loader.LoadDevLevel));
#pragma once

#include "core/assertion_condition_type.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Utils {

// The value of a field as the check sees it. A pointer counts only as null or not.
using AssertValue = std::variant<std::monostate, bool, int64_t, double, std::string, const void*>;

class AssertAttribute {
public:
    AssertionConditionType Type;
    // Compared against by Equals; unused by the other conditions.
    AssertValue Value;

    explicit AssertAttribute(AssertionConditionType type, AssertValue value = {})
        : Type(type), Value(std::move(value)) {}

    // Whether `actual` meets the condition. Numbers compare by value whatever their type.
    bool Check(const AssertValue& actual) const;
    template <class T> bool Check(const T& field) const { return Check(ToValue(field)); }

    // "must be False", "must equal 0": for the message of a failed check.
    std::string Describe() const;

    template <class T> static AssertValue ToValue(const T& field) {
        if constexpr (std::is_same_v<T, bool>)
            return field;
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return static_cast<int64_t>(field);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(field);
        else if constexpr (std::is_array_v<T>)
            return std::string(field); // a string literal
        else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
            return field ? AssertValue(std::string(field)) : AssertValue(static_cast<const void*>(nullptr));
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(field));
        else if constexpr (std::is_pointer_v<T>)
            return static_cast<const void*>(field);
        else if constexpr (std::is_same_v<T, std::nullptr_t>)
            return static_cast<const void*>(nullptr);
        else
            return static_cast<const void*>(static_cast<bool>(field) ? &field
                                                                     : nullptr); // Ref, smart pointers
    }
};

} // namespace Utils
