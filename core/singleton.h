// Find-or-create access to the one component of a type in the loaded scenes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

#include <cstdlib>
#include <cxxabi.h>
#include <mutex>
#include <string>
#include <typeinfo>

namespace Kernel {

template <class T> class Singleton : public engine::Behaviour {
public:
    // The cached component; else the first active T in the loaded scenes; else a new object that
    // carries a new T, named "<type> (Singleton)" and kept across scene loads.
    static T* Instance() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!instance_) instance_ = engine::Ref<T>(engine::FindObjectOfType<T>());
        if (!instance_) {
            engine::GameObject* object = engine::GameObject::Create(TypeName() + " (Singleton)");
            instance_ = engine::Ref<T>(object->AddComponent<T>());
            engine::Engine::Current().Scenes().DontDestroyOnLoad(object);
        }
        return instance_.Get();
    }

    // Forgets the cached instance; run before the first scene loads.
    static void Init() {
        std::lock_guard<std::mutex> lock(mutex_);
        instance_.Reset();
    }

private:
    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
            name.replace(at, 2, ".");
        return name;
    }

    static inline std::mutex mutex_;
    static inline engine::Ref<T> instance_;
};

} // namespace Kernel
