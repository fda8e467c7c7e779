// Whole-file reads and crash-safe writes for save files, and setting a bad save file aside.
#pragma once

#include <string>
#include <string_view>

namespace Kernel::SaveFile {

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into `contents`. Missing is the normal first-launch case; Failed sets `error`.
ReadResult Read(const std::string& path, std::string& contents, std::string& error);

// Writes `contents` to a temporary file next to `path`, flushes it to disk and renames it over `path`,
// so a crash or a full disk leaves either the old file or the new one, never a cut-off mix. On failure
// the temporary file is removed, `path` is untouched and `error` says what went wrong.
bool WriteAtomically(const std::string& path, std::string_view contents, std::string& error);

// Logs one warning naming the file and `problem`, then moves the file to "<path>.corrupt" (replacing
// an older one) so that the next save does not overwrite it unseen.
void SetAside(const std::string& path, const std::string& problem);

} // namespace Kernel::SaveFile
