/*
 * Turns numbers into text and resolves dotted names through a registry of readers keyed by type,
 * kind and name. ReadPath feeds each result of Read into the next lookup, so every step but the
 * last must yield an object.
 */
#include "world/readable_members.h"

#include <charconv>
#include <cmath>

namespace World {

Readable Readable::Number(double value) {
    // The limit keeps the cast within long long, and infinity and NaN fail this test. So 3.0
    // becomes "3", while 2.5 goes on to to_chars.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15)
        return Text(std::to_string(static_cast<long long>(value)));
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return Text(std::string(text, written.ptr));
}

ReadableMembers& ReadableMembers::Global() {
    static ReadableMembers registry;
    return registry;
}

std::optional<Readable> ReadableMembers::Read(const Readable& from, std::string_view name) const {
    // A text has no object, so a path that continues past one ends here.
    if (!from.object) return std::nullopt;
    for (const Kind kind : {Kind::Property, Kind::Field}) {
        const auto it = members_.find({from.type, kind, std::string(name)});
        if (it != members_.end()) return it->second(from.object);
    }
    return std::nullopt;
}

std::optional<Readable> ReadableMembers::ReadPath(const Readable& from, std::string_view path) const {
    Readable current = from;
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        const std::optional<Readable> next =
            Read(current,
                 path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!next) return std::nullopt;
        current = *next;
        if (dot == std::string_view::npos) return current;
        start = dot + 1;
    }
}

} // namespace World
