// Where the game keeps its saves and where it finds its data files.
#pragma once

#include <string>

namespace engine::Paths {

// The per-user data directory: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
std::string DefaultPersistentDataPath(const std::string& appName);
const std::string& PersistentDataPath();
// Sets the data directory and creates it when missing, each folder made private to its owner (0700);
// returns false (with a message) when it cannot.
bool SetPersistentDataPath(const std::string& path, std::string* error = nullptr);

// The read-only data folder (levels, catalogue, tuning) that ships with the game: "data" beside the
// executable, else <prefix>/share/<executable's name>/data for one installed in <prefix>/bin.
const std::string& DataPath();
void SetDataPath(const std::string& path);

std::string Join(const std::string& directory, const std::string& name);

} // namespace engine::Paths
