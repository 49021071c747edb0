/*
 * Works out the data folder at each call from the configured root, the environment or the user's
 * home. A later SetRoot therefore changes the next answer, but not paths already built from an
 * earlier one.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace orb {
namespace {

std::filesystem::path& Configured() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    // A service started without HOME still has an entry in the password database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        // pw_dir points into buffer; the returned path copies the text before buffer goes away.
        return found->pw_dir;
    }
    // The last resort, with neither HOME nor a password entry; it throws if the working directory
    // can't be read.
    return std::filesystem::current_path();
}

std::filesystem::path DefaultRoot() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "orbsmash";
    }
    return HomeFolder() / ".local" / "share" / "orbsmash";
}

}  // namespace

void DataFolder::SetRoot(const std::filesystem::path& root) {
    Configured() = root;
}

std::filesystem::path DataFolder::Root() {
    const std::filesystem::path& configured = Configured();
    return configured.empty() ? DefaultRoot() : configured;
}

}  // namespace orb
