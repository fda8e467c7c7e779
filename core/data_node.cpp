/*
 * Walks parsed JSON while remembering the key path, so a bad value can be reported by where it
 * stands. Member and At step down to a new node with a longer path; the typed reads check kind and
 * range and go through Expected and Fail, which throw. Nodes refer to the JSON rather than copy
 * it, so the parsed document must outlive them.
 */
#include "core/data_node.h"

#include "core/json_value.h"

#include <cmath>
#include <cstdio>

namespace Kernel {

namespace {

// "%.6g" drops trailing zeros, giving "0.01" where std::to_string would give "0.010000".
std::string ShortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

} // namespace

std::string Describe(NumberRange range) {
    return ShortNumber(range.min) + " to " + ShortNumber(range.max);
}

std::string Describe(WholeNumberRange range) {
    return std::to_string(range.min) + " to " + std::to_string(range.max);
}

// Answers false instead of throwing when this is not an object. A member whose value is null still
// counts as present.
bool DataNode::Has(const char* key) const {
    return value_.is_object() && value_.contains(key);
}

DataNode DataNode::Member(const char* key) const {
    RequireObject();
    // The top level has an empty path, so its members start without a dot.
    const std::string path = path_.empty() ? key : path_ + "." + key;
    const auto it = value_.find(key);
    if (it == value_.end()) throw Error(path + " is missing");
    return DataNode(*it, path);
}

size_t DataNode::ArraySize(CountRange count) const {
    if (!value_.is_array() || value_.size() < count.min || value_.size() > count.max)
        Expected("an array of " + std::to_string(count.min) + " to " + std::to_string(count.max) +
                 " entries");
    return value_.size();
}

// Call ArraySize first and stay below its result: an index past the end raises the JSON library's
// exception, not DataNode::Error.
DataNode DataNode::At(size_t index) const {
    return DataNode(value_.at(index), path_ + "[" + std::to_string(index) + "]");
}

void DataNode::RequireObject() const {
    if (!value_.is_object()) Expected("an object");
}

double DataNode::Number(NumberRange range) const {
    // NAN fails both comparisons below, so a value of the wrong kind takes the same error path as
    // one out of range. This works only while the test stays in its negated form.
    const double value = value_.is_number() ? value_.get<double>() : NAN;
    if (!(value >= range.min && value <= range.max)) Expected("a number from " + Describe(range));
    return value;
}

float DataNode::Float(NumberRange range) const {
    return static_cast<float>(Number(range));
}

int DataNode::Int(WholeNumberRange range) const {
    // Reading through double accepts 3.0 as 3 while trunc rejects 2.5. The range test comes before
    // the cast to int, which would be undefined for something like 1e300.
    const double value = value_.is_number() ? value_.get<double>() : NAN;
    if (!(value >= static_cast<double>(range.min) && value <= static_cast<double>(range.max)) ||
        std::trunc(value) != value)
        Expected("a whole number from " + Describe(range));
    return static_cast<int>(value);
}

bool DataNode::Bool() const {
    if (!value_.is_boolean()) Expected("true or false");
    return value_.get<bool>();
}

std::string DataNode::String(size_t maxBytes) const {
    // The kind must be tested first, since get_ref throws the library's own exception on anything
    // but a string.
    if (!value_.is_string() || value_.get_ref<const std::string&>().size() > maxBytes)
        Expected("a string of at most " + std::to_string(maxBytes) + " bytes");
    return value_.get<std::string>();
}

void DataNode::Fail(const std::string& problem) const {
    throw Error((path_.empty() ? std::string("the top level") : path_) + " " + problem);
}

void DataNode::Expected(const std::string& what) const {
    Fail("must be " + what + ", not " + JsonValue::Quote(value_));
}

} // namespace Kernel
