#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "economy/ContentError.h"
#include "economy/UpgradeDef.h"

namespace orb {

// The authored settings of the tap's upgrades, as its content file gives them: what every upgradeable has,
// and the tap's picture. A setting the file leaves out keeps the value here.
struct TouchSettings : UpgradeDef {
    // The picture of the tap on its panel.
    std::string face;

    static constexpr const char* FILE = "settings/Touch.json";

    // The settings in the tap's file; file names it in problems.
    static std::variant<TouchSettings, ContentError> Read(const std::string& file, std::string_view text);
};

}  // namespace orb
