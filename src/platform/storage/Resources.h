#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

// The game's content folder (ball types, settings): lists and reads the data files of a folder under it.
class Resources {
  public:
    // Tests point this at their own folder; an empty path restores the default.
    static void SetRoot(const std::filesystem::path& root);
    // The folder set by SetRoot, else $ORBSMASH_ASSETS, else the assets folder the game was built with.
    static std::filesystem::path Root();

    // The files ending in extension under folder (a path relative to Root, "/"-separated), subfolders
    // included, as "/"-separated paths relative to Root. Sorted by those paths compared folder by folder and
    // then by file name, each name byte-wise, so the order never depends on the file system. Names starting
    // with "." are skipped. Empty, with a log line, when the folder doesn't exist.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json");

    // The whole text of a file given as a path relative to Root; nothing when it is missing or unreadable.
    static std::optional<std::string> ReadText(std::string_view path);
    static std::filesystem::path PathOf(std::string_view path);
};

}  // namespace orb
