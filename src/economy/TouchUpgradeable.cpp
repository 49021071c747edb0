#include "economy/TouchUpgradeable.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

namespace orb {

void TouchUpgradeable::InitParameters(int32_t damageBase, int32_t costSpinBase, float boosterSpeedMultiplier,
                                      float boosterSizeMultiplier, float boosterPowerMultiplier,
                                      int32_t boosterSpeedTime, int32_t boosterSizeTime,
                                      int32_t boosterPowerTime, float priceScaleFactor,
                                      std::vector<GrowRule> damageGrowRules, Sprite spriteTouch,
                                      Sprite spriteBlurredLow, Sprite spriteBlurredHi) {
    SetGrowth(damageBase, costSpinBase, priceScaleFactor, std::move(damageGrowRules));
    _boosterSpeedMultiplier = boosterSpeedMultiplier;
    _boosterSizeMultiplier = boosterSizeMultiplier;
    _boosterPowerMultiplier = boosterPowerMultiplier;
    _boosterSpeedTime = boosterSpeedTime;
    _boosterSizeTime = boosterSizeTime;
    _boosterPowerTime = boosterPowerTime;
    SetSprites(std::move(spriteTouch), std::move(spriteBlurredLow), std::move(spriteBlurredHi));
    Load();
}

void TouchUpgradeable::InitParameters(const TouchSettings& settings, Sprite spriteTouch,
                                      Sprite spriteBlurredLow, Sprite spriteBlurredHi) {
    InitParameters(settings.damageBase, settings.costSpinBase, settings.boosterSpeedMultiplier,
                   settings.boosterSizeMultiplier, settings.boosterPowerMultiplier, settings.boosterSpeedTime,
                   settings.boosterSizeTime, settings.boosterPowerTime, settings.priceScalingFactor,
                   settings.damageGrowRules, std::move(spriteTouch), std::move(spriteBlurredLow),
                   std::move(spriteBlurredHi));
}

void TouchUpgradeable::Load() {
    LoadState();
}

double TouchUpgradeable::damageCurrent() const {
    const float booster = _touchBoosterGlobal ? _touchBoosterGlobal->currentMultiplier() : 1.0f;
    return GrowDamage() * static_cast<double>(booster);
}

void TouchUpgradeable::Upgrade(int32_t up) {
    SetLevel(std::max(0, level() + up));
    Save();
    onStatsChanged.Invoke();
    onUpgraded.Invoke();
}

void TouchUpgradeable::ResetStats() {
    SetLevel(0);
    SetSpinCount(0);
    Save();
    onStatsChanged.Invoke();
}

void TouchUpgradeable::AddSpeed() {
    Log::Info("Touch can't be boosted!");
}

void TouchUpgradeable::AddSize() {
    Log::Info("Touch can't be boosted!");
}

void TouchUpgradeable::AddPower() {
    Log::Info("Touch can't be boosted!");
}

}  // namespace orb
