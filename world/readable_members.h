// The members of the game's types that can be read by name at run time (C++ keeps no names of its
// own): each type lists its properties and fields with a reader. A value read is either an object whose
// members can be read in turn, or a final text.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace World {

struct Readable {
    std::type_index type = typeid(void);
    const void* object = nullptr; // for a value with members
    std::string text;             // its text form

    template <class T> static Readable Object(const T& object, std::string text = {}) {
        return {typeid(T), &object, std::move(text)};
    }
    static Readable Text(std::string text) { return {typeid(std::string), nullptr, std::move(text)}; }
    // Whole numbers as they are, other numbers as short as they round-trip, truth as "True" / "False".
    static Readable Number(double value);
    static Readable Truth(bool value) { return Text(value ? "True" : "False"); }

    bool Empty() const { return !object && text.empty(); }
};

class ReadableMembers {
public:
    enum class Kind { Property, Field };

    // The game's one registry.
    static ReadableMembers& Global();

    template <class T> void Add(std::string name, Kind kind, std::function<Readable(const T&)> read) {
        members_[{std::type_index(typeid(T)), kind, std::move(name)}] =
            [read = std::move(read)](const void* o) { return read(*static_cast<const T*>(o)); };
    }
    // The member `name` of `from`: its property when its type has one of that name, else its field.
    std::optional<Readable> Read(const Readable& from, std::string_view name) const;
    // Step by step along a path of names split at "."; none when a step names no member.
    std::optional<Readable> ReadPath(const Readable& from, std::string_view path) const;

private:
    struct Key {
        std::type_index type;
        Kind kind;
        std::string name;
        bool operator<(const Key& o) const {
            if (type != o.type) return type < o.type;
            if (kind != o.kind) return kind < o.kind;
            return name < o.name;
        }
    };
    std::map<Key, std::function<Readable(const void*)>> members_;
};

} // namespace World
