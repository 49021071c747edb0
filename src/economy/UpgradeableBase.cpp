#include "economy/UpgradeableBase.h"

#include <utility>

#include "economy/StoredValues.h"

namespace orb {

void UpgradeableBase::setHasToConsumeFreeSpinWonAtSlot(bool value) {
    _hasToConsumeFreeSpinWonAtSlot = value;
    Save();
}

double UpgradeableBase::spinPrice() const {
    return Continue(_price, _costSpinBase, _priceGrowRules, _spinCount);
}

double UpgradeableBase::GrowDamage() const {
    return Continue(_damage, _damageBase, _damageGrowRules, _level);
}

double UpgradeableBase::Continue(Grown& grown, double base, std::span<const GrowRule> rules, int32_t steps) {
    if (steps < grown.steps) {
        grown = Grown{0, base};
    }
    grown.value = GameFieldController::GrowSteps(grown.value, rules, grown.steps, steps);
    grown.steps = steps < 0 ? 0 : steps;
    return grown.value;
}

void UpgradeableBase::SetGrowth(double damageBase, double costSpinBase, float priceScalingFactor,
                                std::vector<GrowRule> damageGrowRules) {
    _damageBase = damageBase;
    _costSpinBase = costSpinBase;
    _priceScalingFactor = priceScalingFactor;
    _damageGrowRules = std::move(damageGrowRules);
    _priceGrowRules = {GrowRule{0, _priceScalingFactor, false}};
    _price = Grown{0, _costSpinBase};
    _damage = Grown{0, _damageBase};
}

void UpgradeableBase::SpinAdd() {
    ++_spinCount;
    Save();
    onStatsChanged.Invoke();
}

void UpgradeableBase::SpinRemove() {
    _spinCount = _spinCount > 0 ? _spinCount - 1 : 0;
    Save();
    onStatsChanged.Invoke();
}

void UpgradeableBase::AddFreeSpin(int32_t amount) {
    _freeSpins += amount;
    Save();
    onStatsChanged.Invoke();
}

void UpgradeableBase::Save() {
    StoredValues::SetInt(_name + ID_UPGRADE_LEVEL, _level);
    StoredValues::SetInt(_name + spinsKeySuffix(), _spinCount);
    StoredValues::SetInt(_name + ID_FREE_SPINS, _freeSpins);
    StoredValues::SetBool(_name + ID_HAS_TO_CONSUME_FREE_SPIN, _hasToConsumeFreeSpinWonAtSlot);
}

void UpgradeableBase::LoadState() {
    _boosterSpeed = std::make_unique<TimeBonus>(_name + ID_BOOSTER_SPEED, _boosterSpeedMultiplier);
    _boosterSize = std::make_unique<TimeBonus>(_name + ID_BOOSTER_SIZE, _boosterSizeMultiplier);
    _boosterPower = std::make_unique<TimeBonus>(_name + ID_BOOSTER_POWER, _boosterPowerMultiplier);
    _level = StoredValues::GetInt(_name + ID_UPGRADE_LEVEL, 0);
    _spinCount = StoredValues::GetInt(_name + spinsKeySuffix(), 0);
}

void UpgradeableBase::SetSprites(Sprite sprite, Sprite blurredLow, Sprite blurredHi) {
    _sprite = std::move(sprite);
    _spriteBlurredLow = std::move(blurredLow);
    _spriteBlurredHi = std::move(blurredHi);
}

}  // namespace orb
