/*
 * Makes the player's tap an upgradeable on top of UpgradeableBase, which holds the level, spins,
 * boosters and growth. InitParameters has to run first, as it supplies the settings and then loads
 * the stored state. After that, changes to the level are saved before listeners hear of them.
 */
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
    UpgradeDef def;
    def.damageBase = damageBase;
    def.costSpinBase = costSpinBase;
    def.priceScalingFactor = priceScaleFactor;
    def.damageGrowRules = std::move(damageGrowRules);
    def.boosterSpeedMultiplier = boosterSpeedMultiplier;
    def.boosterSizeMultiplier = boosterSizeMultiplier;
    def.boosterPowerMultiplier = boosterPowerMultiplier;
    def.boosterSpeedTime = boosterSpeedTime;
    def.boosterSizeTime = boosterSizeTime;
    def.boosterPowerTime = boosterPowerTime;
    InitParameters(std::move(def), std::move(spriteTouch), std::move(spriteBlurredLow),
                   std::move(spriteBlurredHi));
}

void TouchUpgradeable::InitParameters(UpgradeDef def, Sprite spriteTouch, Sprite spriteBlurredLow,
                                      Sprite spriteBlurredHi) {
    // The settings must be in place before Load, which builds the three boosters with the
    // multipliers found in them.
    SetDef(std::move(def));
    SetSprites(std::move(spriteTouch), std::move(spriteBlurredLow), std::move(spriteBlurredHi));
    Load();
}

void TouchUpgradeable::Load() {
    // Each call makes new booster objects, so pointers to the earlier ones must not be kept across
    // it.
    LoadState();
}

double TouchUpgradeable::damageCurrent() const {
    // Without a global booster set, the factor is 1 and the grown damage stands as it is.
    const float booster = _touchBoosterGlobal ? _touchBoosterGlobal->currentMultiplier() : 1.0f;
    return GrowDamage() * static_cast<double>(booster);
}

void TouchUpgradeable::Upgrade(int32_t up) {
    // A negative up is valid: an undone spin calls Upgrade(-1), and it raises both events like a
    // purchase. The floor keeps level 0 plus -1 at 0, which means locked.
    SetLevel(std::max(0, level() + up));
    Save();
    onStatsChanged.Invoke();
    onUpgraded.Invoke();
}

void TouchUpgradeable::ResetStats() {
    // Going down to 0 also makes the next GrowDamage start again from the base damage.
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
