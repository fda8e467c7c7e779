/*
 * Decides whether a field's value meets the condition its marker names, and words that condition
 * for a failure message. The header's template turns a field into an AssertValue, and Check then
 * tests that variant by condition. Equality goes through SameValue, which smooths over differences
 * of representation that plain variant equality would report.
 */
#include "core/assert_attribute.h"

#include <sstream>

namespace Utils {

namespace {

bool IsNull(const AssertValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return true;
    if (auto* p = std::get_if<const void*>(&v)) return *p == nullptr;
    return false;
}

bool AsNumber(const AssertValue& v, double& out) {
    if (auto* i = std::get_if<int64_t>(&v))
        out = static_cast<double>(*i);
    else if (auto* d = std::get_if<double>(&v))
        out = *d;
    else
        return false;
    return true;
}

// Two integers are compared as integers because a double cannot hold them all above 2^53:
// 9007199254740993 would equal 9007199254740992. Mixed kinds meet as doubles, so 3 equals 3.0. A
// bool is not a number here, so true does not equal 1.
bool SameValue(const AssertValue& a, const AssertValue& b) {
    if (auto* ia = std::get_if<int64_t>(&a))
        if (auto* ib = std::get_if<int64_t>(&b)) return *ia == *ib;
    if (double x, y; AsNumber(a, x) && AsNumber(b, y)) return x == y;
    // An empty variant and a null pointer are different alternatives, which == would call unequal;
    // here both count as null.
    if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
    return a == b;
}

std::string Text(const AssertValue& v) {
    std::ostringstream out;
    if (IsNull(v))
        out << "null";
    else if (auto* b = std::get_if<bool>(&v))
        out << (*b ? "True" : "False");
    else if (auto* i = std::get_if<int64_t>(&v))
        out << *i;
    else if (auto* d = std::get_if<double>(&v))
        out << *d;
    else if (auto* s = std::get_if<std::string>(&v))
        out << '"' << *s << '"';
    else
        out << "an object";
    return out.str();
}

} // namespace

bool AssertAttribute::Check(const AssertValue& actual) const {
    switch (Type) {
    case AssertionConditionType::True:
        // Variant equality needs the same alternative, so an integer 1 does not pass as True.
        return actual == AssertValue(true);
    case AssertionConditionType::False:
        return actual == AssertValue(false);
    case AssertionConditionType::Null:
        return IsNull(actual);
    case AssertionConditionType::NonNull:
        return !IsNull(actual);
    case AssertionConditionType::Equals:
        return SameValue(actual, Value);
    }
    return false;
}

std::string AssertAttribute::Describe() const {
    switch (Type) {
    case AssertionConditionType::True:
        return "must be True";
    case AssertionConditionType::False:
        return "must be False";
    case AssertionConditionType::Null:
        return "must be null";
    case AssertionConditionType::NonNull:
        return "must not be null";
    case AssertionConditionType::Equals:
        return "must equal " + Text(Value);
    }
    return "must meet an unknown condition";
}

} // namespace Utils
