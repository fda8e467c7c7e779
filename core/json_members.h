// Splits one JSON object into the texts of its members, so that each member can be read (or refused)
// on its own and a bad value costs only that member.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kernel::JsonMembers {

struct Member {
    std::string_view name;  // the name as it stands in the text, quotes and escapes included
    std::string_view value; // the value's text
};

// Walks `text` once, without recursion, and returns its members in file order. Fails with a reason
// when the text is not one object (with nothing but white space around it), when a member has no
// value or its brackets do not pair up, or when anything nests deeper than `maxDepth` (the object
// itself is depth 1). What lies inside a name or a value is not checked here: read each one with a
// JSON reader, whose depth the limit above keeps bounded.
std::optional<std::vector<Member>> Split(std::string_view text, int maxDepth, std::string& error);

} // namespace Kernel::JsonMembers
