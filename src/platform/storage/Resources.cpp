/*
 * Resolves the content folder and turns it into file lists and texts. Lookups go through Root,
 * which is worked out afresh on each call, so a later SetRoot takes effect at once. List gives
 * paths relative to that root, and ReadText takes them back in the same form.
 */
#include "platform/storage/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/TextFile.h"

#ifndef ORBSMASH_ASSETS_DIR
// Used when the build defines no folder: a relative path, so it is looked up from the working
// directory.
#define ORBSMASH_ASSETS_DIR "assets"
#endif

namespace orb {
namespace {

std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

bool Hidden(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    RootOverride() = root;
}

std::filesystem::path Resources::Root() {
    if (!RootOverride().empty()) {
        return RootOverride();
    }
    if (const char* fromEnvironment = std::getenv("ORBSMASH_ASSETS"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return ORBSMASH_ASSETS_DIR;
}

std::filesystem::path Resources::PathOf(std::string_view path) {
    // An absolute argument would replace the root, since operator/ then drops its left side.
    return Root() / std::filesystem::path(path);
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    const std::filesystem::path root = Root();
    const std::filesystem::path start = PathOf(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(start, error)) {
        Log::Warning("No resource folder " + start.string());
        return {};
    }
    std::vector<std::filesystem::path> found;
    std::filesystem::recursive_directory_iterator entries(start, error);
    // A failed open or step sets error, which ends the walk; the files found before it are still
    // sorted and returned.
    for (auto it = std::filesystem::begin(entries); !error && it != std::filesystem::end(entries);
         it.increment(error)) {
        if (Hidden(it->path())) {
            if (it->is_directory(error)) {
                // Skipping the entry alone would still let the walk go down into the hidden
                // folder.
                it.disable_recursion_pending();
            }
            continue;
        }
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && name.size() > extension.size() && name.ends_with(extension)) {
            // With the root "assets", "assets/balls/red.json" becomes "balls/red.json".
            found.push_back(it->path().lexically_relative(root));
        }
    }
    if (error) {
        Log::Error("Can't list the resource folder " + start.string() + ": " + error.message());
    }
    // path comparison goes element by element, so a folder's files never interleave with a sibling's.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (const auto& path : found) {
        paths.push_back(path.generic_string());
    }
    return paths;
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    return TextFile::Read(PathOf(path));
}

}  // namespace orb
