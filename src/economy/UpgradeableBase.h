#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "economy/IUpgradeable.h"
#include "economy/TimeBonus.h"
#include "economy/UpgradeDef.h"
#include "growth/Growth.h"
#include "platform/core/Event.h"

namespace orb {

// What a ball type and the tap share: level, paid and free spins, the price and damage that grow from them,
// their three boosters and how all of it is stored under the upgradeable's name.
class UpgradeableBase : public IUpgradeable {
  public:
    static constexpr const char* ID_UPGRADE_LEVEL = "_level";
    static constexpr const char* ID_SPINS_COUNT = "_spincount";
    static constexpr const char* ID_FREE_SPINS = "_freeSpins";
    static constexpr const char* ID_HAS_TO_CONSUME_FREE_SPIN = "_hasToConsumeFreeSpinWonAtSlot";
    static constexpr const char* ID_BOOSTER_SPEED = "_ball_boosterSpeed";
    static constexpr const char* ID_BOOSTER_SIZE = "_ball_boosterSize";
    static constexpr const char* ID_BOOSTER_POWER = "_ball_boosterPower";

    const std::string& name() const override { return _name; }
    int32_t level() const override { return _level; }
    int32_t spinCount() const override { return _spinCount; }
    int32_t freeSpins() const override { return _freeSpins; }
    bool hasToConsumeFreeSpinWonAtSlot() const override { return _hasToConsumeFreeSpinWonAtSlot; }
    void setHasToConsumeFreeSpinWonAtSlot(bool value) override;

    // The price of the next paid spin: the base grown by the price factor once per paid spin.
    double spinPrice() const override;
    double damageBase() const { return _def.damageBase; }
    double costSpinBase() const { return _def.costSpinBase; }
    float priceScalingFactor() const { return _def.priceScalingFactor; }
    const std::vector<GrowRule>& damageGrowRules() const { return _def.damageGrowRules; }
    const UpgradeDef& def() const { return _def; }

    void SpinAdd() override;
    void SpinRemove() override;
    void AddFreeSpin(int32_t amount) override;
    // Writes level, paid spins, free spins and the slot flag; unchanged entries are already on disk.
    void Save();

    // nullptr until Load has created them.
    TimeBonus* boosterSpeed() const { return _boosterSpeed.get(); }
    TimeBonus* boosterSize() const { return _boosterSize.get(); }
    TimeBonus* boosterPower() const { return _boosterPower.get(); }

    const Sprite& sprite() const override { return _sprite; }
    const Sprite& spriteBlurredLow() const override { return _spriteBlurredLow; }
    const Sprite& spriteBlurredHi() const override { return _spriteBlurredHi; }
    // The pictures are loaded by whoever builds the views; the content names them.
    void SetSprites(Sprite sprite, Sprite blurredLow, Sprite blurredHi);

    // After every change of level, paid spins or free spins.
    Event<> onStatsChanged;

  protected:
    explicit UpgradeableBase(std::string name) : _name(std::move(name)) {}

    // The suffix of the paid-spin key: the tap and the balls use different ones.
    virtual const char* spinsKeySuffix() const = 0;
    double GrowDamage() const;
    // The three boosters with the upgradeable's factors, then the stored level and paid spins.
    void LoadState();
    void SetLevel(int32_t level) { _level = level; }
    void SetSpinCount(int32_t count) { _spinCount = count; }
    void SetFreeSpins(int32_t count) { _freeSpins = count; }
    // Takes the kind's settings whole; before LoadState, which makes the boosters from them.
    void SetDef(UpgradeDef def);

    std::string _name;
    UpgradeDef _def;

  private:
    // A grown value kept with the step count it was grown to, so the next query only grows the difference.
    struct Grown {
        int32_t steps = 0;
        double value = 0.0;
    };
    static double Continue(Grown& grown, double base, std::span<const GrowRule> rules, int32_t steps);

    int32_t _level = 0;
    int32_t _spinCount = 0;
    int32_t _freeSpins = 0;
    bool _hasToConsumeFreeSpinWonAtSlot = false;
    std::unique_ptr<TimeBonus> _boosterSpeed;
    std::unique_ptr<TimeBonus> _boosterSize;
    std::unique_ptr<TimeBonus> _boosterPower;
    // One rule: every paid spin adds the price factor times the price.
    std::array<GrowRule, 1> _priceGrowRules{};
    mutable Grown _price;
    mutable Grown _damage;
    Sprite _sprite;
    Sprite _spriteBlurredLow;
    Sprite _spriteBlurredHi;
};

}  // namespace orb
