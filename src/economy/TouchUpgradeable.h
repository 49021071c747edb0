#pragma once

#include <cstdint>
#include <vector>

#include "economy/TouchSettings.h"
#include "economy/UpgradeableBase.h"

namespace orb {

// The player's tap as an upgradeable: stored under the name "touch", made once by the input controller.
class TouchUpgradeable : public UpgradeableBase {
  public:
    static constexpr const char* NAME = "touch";

    TouchUpgradeable() : UpgradeableBase(NAME) {}

    // Takes the tap's settings whole, then loads the stored state.
    void InitParameters(UpgradeDef def, Sprite spriteTouch, Sprite spriteBlurredLow, Sprite spriteBlurredHi);
    // The same settings one by one, filled into the record.
    void InitParameters(int32_t damageBase, int32_t costSpinBase, float boosterSpeedMultiplier,
                        float boosterSizeMultiplier, float boosterPowerMultiplier, int32_t boosterSpeedTime,
                        int32_t boosterSizeTime, int32_t boosterPowerTime, float priceScaleFactor,
                        std::vector<GrowRule> damageGrowRules, Sprite spriteTouch, Sprite spriteBlurredLow,
                        Sprite spriteBlurredHi);
    // The three boosters, the stored level and paid spins.
    void Load();

    int32_t requiredLevel() const override { return 0; }
    // The grown damage times the global tap booster's current factor.
    double damageCurrent() const override;
    // The global tap booster is the balls controller's; it stays alive while it is set here.
    void SetTouchBoosterGlobal(const TimeBonus* booster) { _touchBoosterGlobal = booster; }

    void Upgrade(int32_t up) override;
    // Level and paid spins back to 0; free spins stay.
    void ResetStats();

    // The tap is never boosted this way: these log "Touch can't be boosted!".
    void AddSpeed() override;
    void AddSize() override;
    void AddPower() override;

    // After every Upgrade: the click of the upgrade is played from here.
    Event<> onUpgraded;

  protected:
    const char* spinsKeySuffix() const override { return ID_SPINS_COUNT; }

  private:
    const TimeBonus* _touchBoosterGlobal = nullptr;
};

}  // namespace orb
