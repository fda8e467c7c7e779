// Saving and loading a persistent model: one compact JSON file per model, named after it.
#pragma once

#include "core/hyper_model.h"

#include <string>
#include <string_view>

namespace Kernel::SaveMeEx {

// The persistent data directory joined with "<asset name>.save".
std::string GetSavePath(const HyperModel& model);

// The file's text: one JSON object on one line, members ordered by name regardless of case, members that
// hold their type's default left out.
std::string ToSaveText(HyperModel& model);

// Replaces the model's file with its persisted members. Returns at once: the shared SaveWriter writes
// the file off the calling thread. The old file stays whole until the new one is completely on disk; a
// failure is logged as an error, and the next save tries again.
void SaveMe(HyperModel& model);

// Overwrites the members that `text` names. A member that does not fit (wrong type, a number beyond
// its type or its member's range) keeps its value, with a warning naming `path` and the member. Returns
// false, changing nothing, when the text as a whole is not a save: not one JSON object, not valid JSON,
// or nested deeper than a save ever is; `error` then says why.
bool ReadSaveText(HyperModel& model, std::string_view text, const std::string& path, std::string& error);

// Resets the model, then reads its file with ReadSaveText. A missing file is the first launch; a file
// that cannot be read or is not a save is treated as missing, with a warning, and kept aside (see
// SaveFile::SetAside).
void LoadMe(HyperModel& model);

} // namespace Kernel::SaveMeEx
