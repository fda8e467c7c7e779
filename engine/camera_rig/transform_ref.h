// A reference to a transform that reads as empty once its object is destroyed.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

class TransformRef {
public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform* transform) : object_(transform ? &transform->gameObject() : nullptr) {}

    Transform* Get() const {
        GameObject* object = object_.Get();
        return object ? &object->transform() : nullptr;
    }
    Transform* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const TransformRef& a, const Transform* b) { return a.Get() == b; }

private:
    Ref<GameObject> object_;
};

} // namespace engine
