#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "economy/ContentError.h"
#include "growth/Growth.h"

namespace orb {

// The authored settings of one ball type, as a content file gives them; a setting the file leaves out keeps
// the value here.
struct BallTypeSettings {
    // Beyond these the income overflows within a few levels, or a ball crosses a circle in one physics step.
    static constexpr double kDamageBaseMax = 1e15;
    static constexpr double kCostSpinBaseMax = 1e15;
    static constexpr float kSpeedMax = 25.0f;

    std::string name;
    // The look of the ball view: the face drawn on the ball and its tint ("#RRGGBB").
    std::string face;
    std::string color = "#FFFFFF";
    double damageBase = 1.0;
    double costSpinBase = 10.0;
    float speed = 10.0f;
    bool isPrestige = false;
    float priceScalingFactor = 1.15f;
    std::vector<GrowRule> damageGrowRules;
    float boosterSpeedMultiplier = 2.0f;
    float boosterSizeMultiplier = 2.0f;
    float boosterPowerMultiplier = 2.0f;
    int32_t boosterSpeedTime = 60;
    int32_t boosterSizeTime = 60;
    int32_t boosterPowerTime = 60;
    int32_t levelRequired = 0;

    // The settings in one ball-type file; file names it in problems.
    static std::variant<BallTypeSettings, ContentError> Read(const std::string& file, std::string_view text);
};

}  // namespace orb
