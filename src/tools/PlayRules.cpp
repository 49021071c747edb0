/*
 * Answers from the values passed in and the upgradeables' own state whether a button would accept
 * a press.
 */
#include "tools/PlayRules.h"

#include "economy/BallUpgradeable.h"
#include "economy/TouchUpgradeable.h"

namespace orb {

bool PlayRules::IsBallAllowed(const BallUpgradeable& ball, int32_t levelCurrent) {
    return ball.level() != 0 || levelCurrent >= ball.requiredLevel() || ball.freeSpins() > 0;
}

bool PlayRules::CanBuyBall(const BallUpgradeable& ball, int32_t levelCurrent, double credits) {
    // Checked first because a free spin bypasses both price and level.
    if (ball.freeSpins() > 0) {
        return true;
    }
    return ball.spinPrice() <= credits && (ball.level() != 0 || levelCurrent >= ball.requiredLevel());
}

bool PlayRules::CanBuyTap(const TouchUpgradeable& touch, double credits, int32_t tutorialCounter) {
    // The comparison is strict: a counter of 2 is still locked, 3 opens the button.
    return tutorialCounter > kTapLockedSpins && touch.spinPrice() <= credits;
}

bool PlayRules::CanCollect(double secondsSinceGreyOut, double income) {
    return secondsSinceGreyOut >= kCollectGreySeconds && income > 0.0;
}

}  // namespace orb
