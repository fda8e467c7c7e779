// Base of everything the engine owns, and the weak reference that reads as empty once it is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
struct Liveness {
    bool alive = true;
};
} // namespace detail

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t InstanceId() const { return id_; }
    // A number from the instance ids' count, larger than every id so far and smaller than the next.
    static uint64_t NextInSequence();

    const std::shared_ptr<detail::Liveness>& LivenessToken() const { return liveness_; }

private:
    std::string name_;
    uint64_t id_;
    std::shared_ptr<detail::Liveness> liveness_;
};

// A non-owning reference to an Object. Once the object is destroyed it reads as empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) liveness_ = static_cast<const Object*>(object)->LivenessToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return liveness_ && liveness_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Liveness> liveness_;
};

} // namespace engine
