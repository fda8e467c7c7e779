// Multicast event. A raise calls the handlers as the list stood when the raise began: handlers added
// during a raise wait for the next one, handlers removed during a raise are still called by it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Subscribes a handler; the token unsubscribes it. `owner` lets one object drop all its handlers.
    EventToken Subscribe(Handler handler, const void* owner = nullptr) {
        const EventToken token = ++lastToken_;
        entries_.push_back({std::move(handler), token, owner, ++version_, kNever});
        return token;
    }

    // Subscribes a member function; Unsubscribe(object, method) removes the same pair again.
    template <class C>
    EventToken Subscribe(C* object, void (C::*method)(Args...)) {
        EventToken token = Subscribe([object, method](Args... args) { (object->*method)(args...); }, object);
        entries_.back().method = MethodKey(method);
        return token;
    }

    void Unsubscribe(EventToken token) {
        RemoveIf([token](const Entry& e) { return e.token == token; }, true);
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) {
        const uintptr_t key = MethodKey(method);
        RemoveIf([object, key](const Entry& e) { return e.owner == object && e.method == key; }, true);
    }
    // Removes every handler subscribed with this owner.
    void UnsubscribeAll(const void* owner) {
        RemoveIf([owner](const Entry& e) { return e.owner == owner; }, false);
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; }, false);
    }

    bool HasHandlers() const {
        for (const Entry& e : entries_)
            if (e.removed == kNever) return true;
        return false;
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        const uint64_t version = version_;
        ++raiseDepth_;
        // Handlers may subscribe while we run; a deque keeps the running entry in place, and removed
        // entries are only erased once the outermost raise is over.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& entry = entries_[i];
            if (entry.added > version || entry.removed <= version) continue;
            entry.handler(args...);
        }
        if (--raiseDepth_ == 0 && pendingCompaction_) Compact();
    }

private:
    static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

    struct Entry {
        Handler handler;
        EventToken token;
        const void* owner;
        uint64_t added;
        uint64_t removed;
        uintptr_t method = 0;
    };

    template <class M>
    static uintptr_t MethodKey(M method) {
        // Member pointers of one class compare equal exactly when they name the same method.
        static_assert(sizeof(M) >= sizeof(uintptr_t));
        uintptr_t key = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
        for (size_t i = 0; i < sizeof(M); ++i) key = key * 131 + bytes[i];
        return key | 1;
    }

    template <class Pred>
    void RemoveIf(Pred pred, bool firstOnly) {
        for (Entry& e : entries_) {
            if (e.removed != kNever || !pred(e)) continue;
            e.removed = ++version_;
            pendingCompaction_ = true;
            if (firstOnly) break;
        }
        if (raiseDepth_ == 0 && pendingCompaction_) Compact();
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed != kNever; });
        pendingCompaction_ = false;
    }

    std::deque<Entry> entries_;
    EventToken lastToken_ = 0;
    uint64_t version_ = 0;
    int raiseDepth_ = 0;
    bool pendingCompaction_ = false;
};

} // namespace engine
