// Where components put their console commands when they are created. The console collects them once
// when it starts, in the order of the components in the loaded scenes.
//
// A registration that cannot work (no name, a key name no key has, a name the same component already
// used, a slider range that is empty or not a number, no operation or field) is refused with one
// warning naming it; the same refusal is not warned about again.
#pragma once

#include "console/command_info_cache.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Console {

class CommandRegistry : public engine::EngineSystem {
public:
    explicit CommandRegistry(engine::Engine&) {}

    // The running engine's registry.
    static CommandRegistry& Current() { return engine::Engine::Current().Service<CommandRegistry>(); }

    // An operation command: `action` runs on `owner` while it lives. False when refused.
    bool AddMethod(engine::Behaviour& owner, ConsoleCommand command, std::function<void()> action);
    template <class C> bool AddMethod(C& owner, ConsoleCommand command, void (C::*method)()) {
        return AddMethod(owner, std::move(command), [&owner, method] { (owner.*method)(); });
    }
    // A field command: the slider reads and writes `*field` while `owner` lives. False when refused.
    bool AddField(engine::Behaviour& owner, ConsoleCommand command, float* field);

    // The commands of the components on active objects in the loaded scenes: components in
    // scene and hierarchy order, each one's operations and then its fields in the order they were added.
    std::vector<std::shared_ptr<CommandInfoCache>> Collect();

private:
    bool Accept(const engine::Behaviour& owner, ConsoleCommand& command);
    void Refuse(const std::string& why);

    std::vector<std::shared_ptr<CommandInfoCache>> commands_;
    std::set<std::string> refused_;
};

} // namespace Console
