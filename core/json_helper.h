// Arrays as JSON: a wrapper object whose one member "Items" holds the array. An element type provides
// `to_json` / `from_json` for nlohmann::ordered_json, writing its public fields in declaration order.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Kernel::JsonHelper {

// What FromJson throws for text that is not such a wrapper.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T> std::string ToJson(const std::vector<T>& items, bool prettyPrint = false) {
    nlohmann::ordered_json wrapper;
    wrapper["Items"] = nlohmann::ordered_json::array();
    for (const T& item : items)
        wrapper["Items"].push_back(item);
    return prettyPrint ? wrapper.dump(4) : wrapper.dump();
}

template <class T> std::vector<T> FromJson(std::string_view json) {
    const auto wrapper = nlohmann::ordered_json::parse(json, nullptr, false);
    if (wrapper.is_discarded()) throw FormatError("not valid JSON");
    if (!wrapper.is_object()) throw FormatError("not a JSON object");
    const auto items = wrapper.find("Items");
    if (items == wrapper.end()) return {};
    if (!items->is_array()) throw FormatError("\"Items\" is not an array");
    std::vector<T> out;
    out.reserve(items->size());
    try {
        for (const auto& element : *items)
            out.push_back(element.template get<T>());
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(std::string("an item does not fit: ") + e.what());
    }
    return out;
}

} // namespace Kernel::JsonHelper
