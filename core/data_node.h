// One value inside a data file together with its key path ("LengthOverLevel.max", "Items[3].ix"). The
// reads check the kind and the valid range and throw DataNode::Error naming the path and the range.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Kernel {

// Inclusive bounds of a number in a data file.
struct NumberRange {
    double min, max;
};
struct WholeNumberRange {
    int min, max;
};
struct CountRange {
    size_t min, max;
};

class DataNode {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The top level of a file.
    explicit DataNode(const nlohmann::json& value) : value_(value) {}

    const std::string& Path() const { return path_; }
    bool Has(const char* key) const;
    // The member `key` of this object; throws when this is not an object or has no such member.
    DataNode Member(const char* key) const;
    // Requires an array of a length in `count`; its elements are At(0) .. At(size - 1).
    size_t ArraySize(CountRange count) const;
    DataNode At(size_t index) const;
    void RequireObject() const;

    double Number(NumberRange range) const;
    float Float(NumberRange range) const;
    int Int(WholeNumberRange range) const;
    bool Bool() const;
    std::string String(size_t maxBytes) const;

    // Throws "<path> <problem>".
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    DataNode(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}
    [[noreturn]] void Expected(const std::string& what) const;

    const nlohmann::json& value_;
    std::string path_;
};

// "10 to 1000", "0.01 to 10"
std::string Describe(NumberRange range);
std::string Describe(WholeNumberRange range);

} // namespace Kernel
