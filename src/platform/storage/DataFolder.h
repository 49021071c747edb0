#pragma once

#include <filesystem>

namespace orb {

// The persistent data folder of the game: saves, preferences and the device identifier live under it.
class DataFolder {
  public:
    // Set once from --data-dir at start-up (and by tests); an empty path restores the default.
    static void SetRoot(const std::filesystem::path& root);
    // The folder set by SetRoot, else $XDG_DATA_HOME/orbsmash, else ~/.local/share/orbsmash. It may not
    // exist yet; writers create it.
    static std::filesystem::path Root();
};

}  // namespace orb
