/*
 * Holds the state shared by upgradeables: level, paid and free spins, three boosters and sprites.
 * Price grows with paid spins and damage with the level, both through Continue, which keeps the
 * last result and grows it only by the missing steps. SetDef must come before LoadState, and the
 * methods here that change spins save before they notify.
 */
#include "economy/UpgradeableBase.h"

#include <utility>

#include "economy/StoredValues.h"

namespace orb {

void UpgradeableBase::setHasToConsumeFreeSpinWonAtSlot(bool value) {
    _hasToConsumeFreeSpinWonAtSlot = value;
    Save();
}

double UpgradeableBase::spinPrice() const {
    return Continue(_price, _def.costSpinBase, _priceGrowRules, _spinCount);
}

double UpgradeableBase::GrowDamage() const {
    return Continue(_damage, _def.damageBase, _def.damageGrowRules, _level);
}

// With a value kept for step 5, asking for step 8 applies only steps 5 to 8. Asking for step 3
// goes back to the base and grows from 0, since growth isn't undone backwards; this happens after
// a spin is rolled back.
double UpgradeableBase::Continue(Grown& grown, double base, std::span<const GrowRule> rules, int32_t steps) {
    // Asked every frame by waits on a price; nothing to grow when the steps are those already taken.
    if (steps == grown.steps) {
        return grown.value;
    }
    if (steps < grown.steps) {
        grown = Grown{0, base};
    }
    grown.value = Growth::Steps(grown.value, rules, grown.steps, steps);
    // The kept step count never goes below 0, so a later request with positive steps starts from a
    // valid position.
    grown.steps = steps < 0 ? 0 : steps;
    return grown.value;
}

void UpgradeableBase::SetDef(UpgradeDef def) {
    _def = std::move(def);
    // Price growth is a single rule made from the scaling factor, so price and damage can share
    // Continue.
    _priceGrowRules = {GrowRule{0, _def.priceScalingFactor, false}};
    // Values grown under earlier settings are dropped; the next request regrows them from the new
    // base to the current spins or level.
    _price = Grown{0, _def.costSpinBase};
    _damage = Grown{0, _def.damageBase};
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
    // A negative amount spends spins: the slot machine passes -1 to pay with one and 1 to give it
    // back.
    _freeSpins += amount;
    Save();
    onStatsChanged.Invoke();
}

void UpgradeableBase::Save() {
    // All four entries are listed whatever changed; SetInt skips those the table already holds.
    StoredValues::SetInt(_name + ID_UPGRADE_LEVEL, _level);
    StoredValues::SetInt(_name + spinsKeySuffix(), _spinCount);
    StoredValues::SetInt(_name + ID_FREE_SPINS, _freeSpins);
    StoredValues::SetBool(_name + ID_HAS_TO_CONSUME_FREE_SPIN, _hasToConsumeFreeSpinWonAtSlot);
}

void UpgradeableBase::LoadState() {
    _boosterSpeed = std::make_unique<TimeBonus>(_name + ID_BOOSTER_SPEED, _def.boosterSpeedMultiplier);
    _boosterSize = std::make_unique<TimeBonus>(_name + ID_BOOSTER_SIZE, _def.boosterSizeMultiplier);
    _boosterPower = std::make_unique<TimeBonus>(_name + ID_BOOSTER_POWER, _def.boosterPowerMultiplier);
    _level = StoredValues::GetInt(_name + ID_UPGRADE_LEVEL, 0);
    // The key comes from a virtual method, so this can't run in the base constructor, where the
    // derived suffix isn't reachable yet.
    _spinCount = StoredValues::GetInt(_name + spinsKeySuffix(), 0);
}

void UpgradeableBase::SetSprites(Sprite sprite, Sprite blurredLow, Sprite blurredHi) {
    _sprite = std::move(sprite);
    _spriteBlurredLow = std::move(blurredLow);
    _spriteBlurredHi = std::move(blurredHi);
}

}  // namespace orb
