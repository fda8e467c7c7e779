// The game's members that texts can read by name (TextReflect): the game controller's model and tuning,
// the model's counters and the tuning's values.
#pragma once

namespace Content {

void RegisterReadableGameMembers();

} // namespace Content
