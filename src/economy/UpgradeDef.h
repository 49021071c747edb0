#pragma once

#include <cstdint>
#include <vector>

#include "growth/Growth.h"

namespace orb {

// The settings every upgradeable kind (a ball type, the tap) is made with: its damage and price and how they
// grow, and its three boosters. Filled from content and handed over whole.
struct UpgradeDef {
    double damageBase = 1.0;
    double costSpinBase = 10.0;
    // Each paid spin adds this fraction of the price.
    float priceScalingFactor = 1.15f;
    std::vector<GrowRule> damageGrowRules;
    float boosterSpeedMultiplier = 2.0f;
    float boosterSizeMultiplier = 2.0f;
    float boosterPowerMultiplier = 2.0f;
    // Seconds each booster runs.
    int32_t boosterSpeedTime = 60;
    int32_t boosterSizeTime = 60;
    int32_t boosterPowerTime = 60;
};

}  // namespace orb
