// One command the console found: its marker and the component that owns it, with the operation
// (MethodInfoCache) or the float field (FieldInfoCache) it stands for. A command whose owner has been
// destroyed does nothing and reads no value.
#pragma once

#include "console/console_command.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <functional>
#include <optional>

namespace Console {

class CommandInfoCache {
public:
    CommandInfoCache(ConsoleCommand command, engine::Behaviour& owner)
        : Name(command.Name), Command(std::move(command)), Owner(&owner) {}
    virtual ~CommandInfoCache() = default;

    std::string Name;
    ConsoleCommand Command;
    engine::Ref<engine::Behaviour> Owner;

    virtual void Invoke() {}
    virtual std::optional<float> GetValue() const { return std::nullopt; }
    virtual void SetValue(float) {}
};

class MethodInfoCache : public CommandInfoCache {
public:
    MethodInfoCache(ConsoleCommand command, engine::Behaviour& owner, std::function<void()> method)
        : CommandInfoCache(std::move(command), owner), Method(std::move(method)) {}

    std::function<void()> Method; // parameterless, on the owner

    void Invoke() override {
        if (Owner && Method) Method();
    }
};

class FieldInfoCache : public CommandInfoCache {
public:
    FieldInfoCache(ConsoleCommand command, engine::Behaviour& owner, float* field)
        : CommandInfoCache(std::move(command), owner), Field(field) {}

    float* Field; // the owner's (or its data asset's) float

    std::optional<float> GetValue() const override {
        if (!Owner || !Field) return std::nullopt;
        return *Field;
    }
    void SetValue(float value) override {
        if (Owner && Field) *Field = value;
    }
};

} // namespace Console
