// Saving and loading a persistent model: one compact JSON file per model, named after it.
#pragma once

#include "core/hyper_model.h"

#include <string>

namespace Kernel::SaveMeEx {

// The persistent data directory joined with "<asset name>.save".
std::string GetSavePath(const HyperModel& model);

// The file's text: one JSON object on one line, members ordered by name regardless of case, members that
// hold their type's default left out.
std::string ToSaveText(HyperModel& model);

// Replaces the model's file with its persisted members. The old file stays whole until the new one is
// completely on disk; a failure is logged as an error.
void SaveMe(HyperModel& model);

// Resets the model, then overwrites the members the file names. A missing file is the first launch; a
// file that cannot be read or is not a JSON object is treated as missing, with a warning, and kept aside
// as "<name>.save.corrupt". A member of the wrong type keeps its reset value, with a warning.
void LoadMe(HyperModel& model);

} // namespace Kernel::SaveMeEx
