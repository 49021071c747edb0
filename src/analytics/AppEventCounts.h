#pragma once

#include <string>

namespace orb {

// Key builders for launch counters of the analytics SDK; nothing in the game counts with them yet.
class AppEventCounts {
  public:
    static std::string GetAppLaunchCountString() { return "APP_LAUNCHES"; }
    static std::string GetEmojiBecomesUnlockableCountString(const std::string& emojiName) {
        return emojiName + "FIRST_REACH_UNLOCK";
    }
};

}  // namespace orb
