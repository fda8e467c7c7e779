#include "core/scene_wrapper.h"

namespace Kernel {

void to_json(nlohmann::ordered_json& json, const SceneWrapper& entry) {
    json = nlohmann::ordered_json{
        {"scene", entry.scene}, {"world", entry.world},       {"cycle", entry.cycle}, {"bonus", entry.bonus},
        {"boss", entry.boss},   {"tutorial", entry.tutorial}, {"ix", entry.ix},       {"order", entry.order}};
}

void from_json(const nlohmann::ordered_json& json, SceneWrapper& entry) {
    const auto read = [&](const char* name, auto& field) {
        if (const auto it = json.find(name); it != json.end()) it->get_to(field);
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
