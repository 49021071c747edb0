#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "economy/ContentError.h"
#include "growth/Growth.h"
#include "platform/core/Vector.h"

namespace orb {

// The authored settings of the play field, as "settings/Field.json" gives them; a setting the file leaves
// out keeps the value here.
struct FieldSettings {
    static constexpr const char* FILE = "settings/Field.json";
    // Settings beyond these leave no room for the layout on a phone's field (about 9 × 10 units).
    static constexpr int32_t kBallsMax = 40;
    static constexpr float kCircleOffsetMax = 2.0f;
    static constexpr float kBorderOffsetMax = 1.0f;
    static constexpr float kSpawnRandomOffsetMax = 0.5f;
    static constexpr float kHandPointLimit = 2.0f;

    int32_t circleHealthBase = 4;
    std::vector<GrowRule> circleGrowRules;
    float circleOffset = 0.75f;
    // Where the first circle of a new player stands, in world units.
    Vector2 handPoint;
    int32_t minBalls = 13;
    int32_t maxBalls = 15;
    float borderOffset = 0.3f;
    float circleSpawnRandomOffset = 0.2f;

    // The settings in text; file names it in problems. Unknown fields are problems too.
    static std::variant<FieldSettings, ContentError> Read(const std::string& file, std::string_view text);
    // Reads FILE from the content folder.
    static std::variant<FieldSettings, ContentError> Load();
};

}  // namespace orb
