#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace orb {

// Plays the click of every upgrade of a ball type or the tap: the upgradeables only announce the upgrade,
// the sound side listens.
class UpgradeClicks : public Component {
  protected:
    void Start() override;

  private:
    std::vector<Subscription> _upgrades;
};

}  // namespace orb
