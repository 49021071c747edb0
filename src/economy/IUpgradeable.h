#pragma once

#include <cstdint>
#include <string>

#include "platform/render/Sprite.h"

namespace orb {

// Something the player levels up with credits through the slot machine: a ball type or the tap.
// Level 0 means locked.
class IUpgradeable {
  public:
    virtual ~IUpgradeable() = default;

    virtual const std::string& name() const = 0;
    virtual void AddPower() = 0;
    virtual void AddSpeed() = 0;
    virtual void AddSize() = 0;
    virtual void Upgrade(int32_t levels) = 0;
    virtual void AddFreeSpin(int32_t amount) = 0;
    virtual void SpinAdd() = 0;
    // Takes back one SpinAdd, for a spin whose saves failed.
    virtual void SpinRemove() = 0;
    virtual int32_t spinCount() const = 0;
    virtual bool hasToConsumeFreeSpinWonAtSlot() const = 0;
    virtual void setHasToConsumeFreeSpinWonAtSlot(bool value) = 0;
    virtual int32_t level() const = 0;
    virtual int32_t freeSpins() const = 0;
    virtual double spinPrice() const = 0;
    virtual double damageCurrent() const = 0;
    virtual int32_t requiredLevel() const = 0;
    virtual const Sprite& sprite() const = 0;
    virtual const Sprite& spriteBlurredLow() const = 0;
    virtual const Sprite& spriteBlurredHi() const = 0;
};

}  // namespace orb
