/*
 * Validates console commands as components register them and later lists the ones that can be
 * shown. AddMethod and AddField check what is particular to their kind, then both go through
 * Accept; a failed check ends in Refuse and a false result. Accepted commands are kept in
 * commands_ as shared objects, and Collect hands out those same objects, so the caller and the
 * registry see one state. A list already collected does not grow when more commands are added.
 */
#include "console/command_registry.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/key_names.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Console {

namespace {

std::string Describe(const engine::Behaviour& owner, const ConsoleCommand& command) {
    return "the console command \"" + command.Name + "\" of " + owner.gameObject().Name();
}

} // namespace

bool CommandRegistry::AddMethod(engine::Behaviour& owner, ConsoleCommand command,
                                std::function<void()> action) {
    if (!command.IsMethod) {
        Refuse(Describe(owner, command) + " is a field command given as an operation");
        return false;
    }
    if (!action) {
        Refuse(Describe(owner, command) + " has no operation");
        return false;
    }
    // Accept puts the key into its canonical spelling, so it has to run before the command is
    // moved into its entry.
    if (!Accept(owner, command)) return false;
    commands_.push_back(std::make_shared<MethodInfoCache>(std::move(command), owner, std::move(action)));
    return true;
}

bool CommandRegistry::AddField(engine::Behaviour& owner, ConsoleCommand command, float* field) {
    if (command.IsMethod) {
        Refuse(Describe(owner, command) + " is an operation command given as a field");
        return false;
    }
    if (!field) {
        Refuse(Describe(owner, command) + " has no field");
        return false;
    }
    // A range of 1 to 1 or 2 to 1 fails the last test; NaN and infinity already fail isfinite.
    if (!std::isfinite(command.MinValue) || !std::isfinite(command.MaxValue) ||
        !(command.MinValue < command.MaxValue)) {
        Refuse(Describe(owner, command) + " has the empty slider range " + std::to_string(command.MinValue) +
               " to " + std::to_string(command.MaxValue));
        return false;
    }
    if (!Accept(owner, command)) return false;
    commands_.push_back(std::make_shared<FieldInfoCache>(std::move(command), owner, field));
    return true;
}

bool CommandRegistry::Accept(const engine::Behaviour& owner, ConsoleCommand& command) {
    if (command.Name.empty()) {
        Refuse("a console command of " + owner.gameObject().Name() + " has no name");
        return false;
    }
    if (!command.Key.empty()) {
        const std::optional<std::string> key = engine::KeyNames::Canonical(command.Key);
        if (!key) {
            Refuse(Describe(owner, command) + " names the key \"" + command.Key +
                   "\", which no key is called");
            return false;
        }
        command.Key = *key;
    }
    // Forget the commands of destroyed components before looking for a name used twice.
    std::erase_if(commands_, [](const auto& c) { return !c->Owner; });
    // A name is taken only within one component: two components may both register "Reset".
    const bool taken = std::any_of(commands_.begin(), commands_.end(), [&](const auto& c) {
        return c->Owner.Get() == &owner && c->Name == command.Name;
    });
    if (taken) {
        Refuse(Describe(owner, command) + " is added twice; the second is left out");
        return false;
    }
    return true;
}

void CommandRegistry::Refuse(const std::string& why) {
    // The whole text is the key, so two objects of the same name with the same mistake give one
    // warning between them.
    if (refused_.insert(why).second) engine::Log::Warning(why);
}

std::vector<std::shared_ptr<CommandInfoCache>> CommandRegistry::Collect() {
    std::erase_if(commands_, [](const auto& c) { return !c->Owner; });
    std::unordered_map<const engine::Behaviour*, std::vector<std::shared_ptr<CommandInfoCache>>> byOwner;
    // Registration order survives the partition below: field A, operation B, field C comes out as
    // B, A, C.
    for (const auto& command : commands_)
        byOwner[command->Owner.Get()].push_back(command);
    // A component's operations come before its fields.
    for (auto& [owner, list] : byOwner)
        std::stable_partition(list.begin(), list.end(), [](const auto& c) { return c->Command.IsMethod; });
    std::vector<std::shared_ptr<CommandInfoCache>> found;
    if (byOwner.empty()) return found;
    // The map has no order of its own, so the search result sets it; a component it does not
    // return keeps its commands in commands_ for a later call.
    for (engine::Behaviour* component : engine::FindObjectsOfType<engine::Behaviour>()) {
        const auto it = byOwner.find(component);
        if (it != byOwner.end()) found.insert(found.end(), it->second.begin(), it->second.end());
    }
    return found;
}

} // namespace Console
