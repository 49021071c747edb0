#pragma once

#include <cstdint>

namespace orb {

class BallUpgradeable;
class TouchUpgradeable;

// When the upgrade buttons of the panels can be pressed. A click and every repeat of a held button obey
// the same rule, so holding never buys what a click could not.
class PanelRules {
  public:
    // The tap's button stays locked while the slot machine has spun this many times or fewer.
    static constexpr int32_t kTapLockedSpins = 2;

    PanelRules() = delete;

    // The field's level allows unlocking from the ball's requiredLevel on.
    static bool CanUnlock(const BallUpgradeable& ball, int32_t levelCurrent);
    // Affordable and (unlocked or allowed to unlock), or a free spin waits.
    static bool CanBuyBall(const BallUpgradeable& ball, int32_t levelCurrent, double credits);
    // The tap ignores free spins and stays locked through the first spins of the game.
    static bool CanBuyTouch(const TouchUpgradeable& touch, double credits, int32_t tutorialCounter);
};

}  // namespace orb
