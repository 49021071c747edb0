/*
 * Checks where the data folder lies: a root set by hand wins, then an absolute XDG_DATA_HOME, then
 * the home folder. ScopedEnv changes the environment for one scope, so the tests don't leak into
 * each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/storage/DataFolder.h"

namespace orb {
namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
  public:
    // A null value unsets the variable. The old value is copied first, since setenv may invalidate
    // what getenv returned.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

  private:
    // Not copied, so the name has to outlive the object, as a literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolder, SetRootWinsOverTheDefaultUntilCleared) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    DataFolder::SetRoot("/games/orbsmash-data");
    EXPECT_EQ(DataFolder::Root(), "/games/orbsmash-data");
    DataFolder::SetRoot({});
    EXPECT_EQ(DataFolder::Root(), "/xdg/data/orbsmash");
}

TEST(DataFolder, FallsBackToTheHomeFolderWithoutAnAbsoluteXdgDataHome) {
    ScopedEnv home("HOME", "/home/player");
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv scoped("XDG_DATA_HOME", xdg);
        EXPECT_EQ(DataFolder::Root(), "/home/player/.local/share/orbsmash") << (xdg ? xdg : "(unset)");
    }
}

}  // namespace
}  // namespace orb
