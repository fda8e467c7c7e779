// Find-or-create access to the one component of a type in the loaded scenes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/type_name.h"

#include <mutex>
#include <typeinfo>
#include <vector>

namespace Kernel {

// Every singleton type's cache, so that one call forgets them all between two runs in one process.
class SingletonCaches {
public:
    static void Add(void (*forget)()) {
        std::lock_guard<std::mutex> lock(mutex_);
        forgetters_.push_back(forget);
    }
    static void ForgetAll() {
        std::vector<void (*)()> forgetters;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            forgetters = forgetters_;
        }
        for (void (*forget)() : forgetters)
            forget();
    }

private:
    static inline std::mutex mutex_;
    static inline std::vector<void (*)()> forgetters_;
};

template <class T> class Singleton : public engine::Behaviour {
public:
    // The cached component; else the first active T in the loaded scenes; else a new object that
    // carries a new T, named "<type> (Singleton)" and kept across scene loads.
    static T* Instance() {
        // Recursive: a T's Awake may ask for its own instance on the same thread.
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!registered_) {
            SingletonCaches::Add(&Init);
            registered_ = true;
        }
        if (!instance_) instance_ = engine::Ref<T>(engine::FindObjectOfType<T>());
        if (!instance_) Create();
        return instance_.Get();
    }

    // Forgets the cached instance; run before the first scene loads.
    static void Init() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        instance_.Reset();
    }

private:
    // The new T is cached before its Awake runs, so an Awake that asks for the instance gets the one
    // being made instead of a second one.
    static void Create() {
        engine::Engine& engine = engine::Engine::Current();
        engine.BeginConstruction();
        engine::GameObject* object =
            engine::GameObject::Create(engine::FullTypeName(typeid(T)) + " (Singleton)");
        instance_ = engine::Ref<T>(object->AddComponent<T>());
        engine.Scenes().DontDestroyOnLoad(object);
        engine.EndConstruction();
    }

    static inline std::recursive_mutex mutex_;
    static inline engine::Ref<T> instance_;
    static inline bool registered_ = false;
};

} // namespace Kernel
