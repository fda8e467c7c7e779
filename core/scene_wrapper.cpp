/*
 * Converts a scene entry to and from JSON. The library finds both functions by argument-dependent
 * lookup, so they must stay in the namespace of SceneWrapper.
 */
#include "core/scene_wrapper.h"

#include "core/json_value.h"

namespace Kernel {

void to_json(nlohmann::ordered_json& json, const SceneWrapper& entry) {
    json = nlohmann::ordered_json{
        {"scene", entry.scene}, {"world", entry.world},       {"cycle", entry.cycle}, {"bonus", entry.bonus},
        {"boss", entry.boss},   {"tutorial", entry.tutorial}, {"ix", entry.ix},       {"order", entry.order}};
}

// Fields are stored one by one, so a throw partway leaves the earlier ones already changed: a bad
// "cycle" comes after "scene" and "world" were read.
void from_json(const nlohmann::ordered_json& json, SceneWrapper& entry) {
    const auto read = [&](const char* name, auto& field) {
        const auto it = json.find(name);
        // A missing name leaves the field at the value it had on entry.
        if (it == json.end()) return;
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>) {
            // get_to would cut a number beyond the int range to another one, and a float beyond it is
            // undefined.
            if (const auto problem = JsonValue::ReadInteger(nlohmann::json(*it), field))
                throw nlohmann::json::type_error::create(302, "\"" + std::string(name) + "\" " + *problem,
                                                         &json);
        } else {
            it->get_to(field);
        }
    };
    read("scene", entry.scene);
    read("world", entry.world);
    read("cycle", entry.cycle);
    read("bonus", entry.bonus);
    read("boss", entry.boss);
    read("tutorial", entry.tutorial);
    read("ix", entry.ix);
    read("order", entry.order);
}

} // namespace Kernel
