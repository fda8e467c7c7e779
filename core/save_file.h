// Whole-file reads and crash-safe writes for save files, and setting a bad save file aside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kernel::SaveFile {

// The most a save file may hold; a bigger one is damaged.
inline constexpr size_t kMaxBytes = 1 << 20;

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into `contents`. Missing is the normal first-launch case; Failed sets `error`.
// Only a regular file is read: a link, a FIFO, a device or a folder in its place fails at once without
// being opened or waited on, and so does a file larger than kMaxBytes.
ReadResult Read(const std::string& path, std::string& contents, std::string& error);

// Writes `contents` to a new temporary file next to `path`, flushes it to disk, renames it over `path`
// and flushes the folder, so a crash or a full disk leaves either the old file or the new one, never a
// cut-off mix. The temporary file gets a fresh name, is created exclusively, never through a link, and
// is readable and writable by its owner only, whatever the umask. A link at `path` itself is replaced,
// never written through. On failure the temporary file is removed, `path` is untouched and `error` says
// what went wrong.
bool WriteAtomically(const std::string& path, std::string_view contents, std::string& error);

// Removes the temporary files that a crash in the middle of WriteAtomically left next to `path`.
void RemoveLeftovers(const std::string& path);

// Logs one warning naming the file and `problem`, then moves the file (or whatever is in its place) to
// "<path>.corrupt-<local date>-<time>", with "-2", "-3"... when that name is taken, so that neither the
// next save nor a later damaged file overwrites it unseen.
void SetAside(const std::string& path, const std::string& problem);

} // namespace Kernel::SaveFile
