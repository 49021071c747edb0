#pragma once

#include <cstdint>

namespace orb {

class BallUpgradeable;
class TouchUpgradeable;

// The rules the game's screen puts in front of a player: when a ball's or the tap's upgrade button can be
// pressed and when the collect button is lit. The built-in player asks these before it acts.
class PlayRules {
  public:
    // The collect button stays grey this long after each collection (and after the screen opens).
    static constexpr double kCollectGreySeconds = 2.5;
    // The tap's button stays locked while the slot machine has spun this many times or fewer.
    static constexpr int32_t kTapLockedSpins = 2;

    PlayRules() = delete;

    // A locked ball may be unlocked from the field's levelRequired on; a free spin is always allowed.
    static bool CanBuyBall(const BallUpgradeable& ball, int32_t levelCurrent, double credits);
    // The tap's panel ignores free spins and stays locked through the first spins of the game.
    static bool CanBuyTap(const TouchUpgradeable& touch, double credits, int32_t tutorialCounter);
    static bool CanCollect(double secondsSinceGreyOut, double income);
    // The level rule alone, without the price: whether a ball may be bought once it is affordable.
    static bool IsBallAllowed(const BallUpgradeable& ball, int32_t levelCurrent);
};

}  // namespace orb
