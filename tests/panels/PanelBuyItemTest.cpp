/*
 * Checks that a time-warp offer can be bought only when both its price in gems and a non-zero
 * damage rate are present, and that buying it spends the gems and pays credits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "panels/PanelBuyItem.h"
#include "scenario/GameSceneFixture.h"

namespace orb::test {
namespace {

class PanelBuyItemTest : public GameSceneFixture {};

TEST_F(PanelBuyItemTest, ATimeWarpOfferIsUsableWithTheGemsAndBallsThatPayAndPaysItsHours) {
    Open();
    Step(2);
    CurrencyController& currencies = *CurrencyController::instance();
    BallsController& balls = *BallsController::instance();
    PanelBuyItem item({BuyingType::timewarp, 10, 2});
    currencies.gems().Add(10.0);
    EXPECT_FALSE(item.interactable()) << "no ball deals damage yet";
    EXPECT_FALSE(item.OnClickBuy());
    EXPECT_EQ(currencies.gems().count(), 10.0);

    balls.normalBalls().front()->Upgrade(3);
    // The ball upgrade is followed by an explicit recheck, whereas the gem changes below reach the
    // button without one.
    item.CheckButtonInteractible();
    EXPECT_TRUE(item.interactable());
    currencies.gems().Consume(1.0);
    EXPECT_FALSE(item.interactable()) << "9 gems";
    currencies.gems().Add(1.0);
    EXPECT_TRUE(item.interactable()) << "10 gems again";

    const double credits = currencies.credits().count();
    ASSERT_TRUE(item.OnClickBuy());
    // Two hours are 7200 seconds, multiplied by the total damage rate and truncated to whole
    // credits.
    EXPECT_EQ(currencies.credits().count() - credits, std::trunc(7200.0 * balls.dpsTotal()));
    EXPECT_EQ(currencies.gems().count(), 0.0);
    EXPECT_FALSE(item.interactable());
}

}  // namespace
}  // namespace orb::test
