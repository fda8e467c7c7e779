// Find-or-create access to the one component of a type in the loaded scenes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/type_name.h"

#include <mutex>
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
            engine::GameObject* object =
                engine::GameObject::Create(engine::FullTypeName(typeid(T)) + " (Singleton)");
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
    static inline std::mutex mutex_;
    static inline engine::Ref<T> instance_;
};

} // namespace Kernel
