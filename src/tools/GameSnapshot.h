#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orb {

// The player's standing at one moment, as the summary and the balance timeline report it.
struct GameSnapshot {
    int32_t level = 0;
    double credits = 0.0;
    double income = 0.0;
    double gems = 0.0;
    double dpsTotal = 0.0;
    int32_t multiplier = 1;
    int32_t ballsUnlocked = 0;
    int32_t tapLevel = 0;
    // Every ball type with its level, in the balls controller's order.
    std::vector<std::pair<std::string, int32_t>> ballLevels;

    // Read from the current scene's controllers; a missing controller leaves its fields at their defaults.
    static GameSnapshot Take();
};

}  // namespace orb
