#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "economy/ContentError.h"
#include "economy/UpgradeDef.h"

namespace orb {

// The authored settings of one ball type, as a content file gives them: what every upgradeable has, and the
// ball's own look, speed and unlock rule. A setting the file leaves out keeps the value here.
struct BallTypeSettings : UpgradeDef {
    // Beyond these the income overflows within a few levels, or a ball crosses a circle in one physics step.
    static constexpr double kDamageBaseMax = 1e15;
    static constexpr double kCostSpinBaseMax = 1e15;
    static constexpr float kSpeedMax = 25.0f;

    std::string name;
    // The look of the ball view: the face drawn on the ball and its tint ("#RRGGBB").
    std::string face;
    std::string color = "#FFFFFF";
    float speed = 10.0f;
    bool isPrestige = false;
    int32_t levelRequired = 0;

    // The settings in one ball-type file; file names it in problems.
    static std::variant<BallTypeSettings, ContentError> Read(const std::string& file, std::string_view text);
};

}  // namespace orb
