#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "economy/ContentError.h"
#include "growth/Growth.h"

namespace orb {

// The authored settings of the tap's upgrades, as its content file gives them; a setting the file leaves out
// keeps the value here.
struct TouchSettings {
    // The picture of the tap on its panel.
    std::string face;
    int32_t damageBase = 1;
    int32_t costSpinBase = 10;
    float boosterSpeedMultiplier = 2.0f;
    float boosterSizeMultiplier = 2.0f;
    float boosterPowerMultiplier = 2.0f;
    int32_t boosterSpeedTime = 60;
    int32_t boosterSizeTime = 60;
    int32_t boosterPowerTime = 60;
    float priceScalingFactor = 1.15f;
    std::vector<GrowRule> damageGrowRules;

    static constexpr const char* FILE = "settings/Touch.json";

    // The settings in the tap's file; file names it in problems.
    static std::variant<TouchSettings, ContentError> Read(const std::string& file, std::string_view text);
};

}  // namespace orb
