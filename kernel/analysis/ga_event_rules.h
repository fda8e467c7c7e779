// The collector's validation rules for events: the event ids of each category, and the shared and
// category fields every event must carry. The game checks its ids before it queues an event; the
// tests' local collector checks whole events with the same rules.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Kernel::Analysis::GaEventRules {

// 1 to 5 parts split by ':', each 1 to 64 of letters, digits, spaces and - _ . ( ) ! ?
bool ValidDesignId(std::string_view id);
// "Start", "Fail" or "Complete", then 1 to 3 such parts.
bool ValidProgressionId(std::string_view id);
// "Source" or "Sink", a currency of 1 to 64 letters, then an item type and an item id part.
bool ValidResourceId(std::string_view id);
// A lower-case version-4 UUID, as session ids are.
bool ValidSessionId(std::string_view id);

// Why the collector would reject `event` ("<path>: <reason>"), or empty when it passes.
std::string Validate(const nlohmann::json& event);

} // namespace Kernel::Analysis::GaEventRules
