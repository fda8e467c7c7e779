#include "core/level_catalog.h"

#include "core/json_helper.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Kernel {

namespace {

std::string CheckEntry(const nlohmann::json& entry, size_t index) {
    const std::string where = "entry " + std::to_string(index) + " of Items";
    if (!entry.is_object()) return where + " is not an object";
    struct Member {
        const char* name;
        bool (nlohmann::json::*check)() const noexcept;
        const char* kind;
    };
    static const Member members[] = {
        {"scene", &nlohmann::json::is_string, "a string"},
        {"world", &nlohmann::json::is_number_integer, "an integer"},
        {"cycle", &nlohmann::json::is_boolean, "true or false"},
        {"bonus", &nlohmann::json::is_boolean, "true or false"},
        {"boss", &nlohmann::json::is_boolean, "true or false"},
        {"tutorial", &nlohmann::json::is_boolean, "true or false"},
        {"ix", &nlohmann::json::is_number_integer, "an integer"},
        {"order", &nlohmann::json::is_number_integer, "an integer"},
    };
    for (const Member& m : members) {
        auto it = entry.find(m.name);
        if (it == entry.end()) return where + " has no member \"" + m.name + "\"";
        if (!((*it).*m.check)()) return where + ": \"" + m.name + "\" must be " + m.kind;
    }
    return {};
}

} // namespace

LevelCatalogResult ReadLevelCatalog(const std::string& path, const std::function<bool(int)>& hasScene) {
    LevelCatalogResult result;
    auto fail = [&](const std::string& what) {
        result.levels.clear();
        result.error = path + ": " + what;
        return result;
    };

    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read (missing or not readable)");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("is not valid JSON");
    if (!root.is_object() || !root.contains("Items") || !root["Items"].is_array())
        return fail("must be an object with an array \"Items\"");
    const auto& items = root["Items"];
    for (size_t i = 0; i < items.size(); ++i)
        if (std::string problem = CheckEntry(items[i], i); !problem.empty()) return fail(problem);

    result.levels = JsonHelper::FromJson<SceneWrapper>(text);
    bool anyCycle = false;
    for (size_t i = 0; i < result.levels.size(); ++i) {
        const SceneWrapper& e = result.levels[i];
        anyCycle = anyCycle || e.cycle;
        if (!hasScene(e.ix))
            return fail("entry " + std::to_string(i) + " names build index " + std::to_string(e.ix) +
                        ", which has no scene");
    }
    if (!anyCycle) return fail("no entry has \"cycle\" set, so no level can be chosen");
    return result;
}

} // namespace Kernel
