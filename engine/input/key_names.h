// Key names as the input state reports them: the platform's key names in lower case ("f1", "space",
// "`", "return"), whatever case they were written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::KeyNames {

// The name the input state uses for `name`, or none when no key is called that.
std::optional<std::string> Canonical(std::string_view name);

} // namespace engine::KeyNames
