#pragma once

#include <string>

namespace orb {

// Game-wide helpers.
class GameUtils {
  public:
    GameUtils() = delete;

    // The native dialog with the product name as title, the message and one "Ok" button; returns at once.
    static void ShowPopup(const std::string& message);
};

}  // namespace orb
