/*
 * Decides from level, price and balance whether an upgrade may be bought.
 */
#include "ui/PanelRules.h"

#include "economy/BallUpgradeable.h"
#include "economy/TouchUpgradeable.h"

namespace orb {

bool PanelRules::CanUnlock(const BallUpgradeable& ball, int32_t levelCurrent) {
    return levelCurrent >= ball.requiredLevel();
}

// A free spin overrides both price and lock: with price 50, credits 40 and one free spin the
// result is true.
bool PanelRules::CanBuyBall(const BallUpgradeable& ball, int32_t levelCurrent, double credits) {
    const bool enoughMoney = ball.spinPrice() <= credits;
    return (enoughMoney && (ball.level() != 0 || CanUnlock(ball, levelCurrent))) || ball.freeSpins() > 0;
}

bool PanelRules::CanBuyTouch(const TouchUpgradeable& touch, double credits, int32_t tutorialCounter) {
    return tutorialCounter > kTapLockedSpins && touch.spinPrice() <= credits;
}

}  // namespace orb
