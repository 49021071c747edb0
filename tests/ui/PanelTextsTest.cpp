/*
 * Checks the text a panel shows for given numbers and whether a purchase is allowed, against
 * literal expectations. The plain formatters are called directly. Ball cases run from a table:
 * each row stores a level, loads a ball, adds free spins and then asks for its texts and
 * buyability, so the label and the rule are tested on the same state. The tap upgrade is set up by
 * hand and its price is read back from it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy/EconomyFixture.h"
#include "economy/TouchUpgradeable.h"
#include "ui/PanelRules.h"
#include "ui/PanelTexts.h"

namespace orb::test {
namespace {

// Income and credits are shortened while gems are printed in full, so 1234567 gems keep all their
// digits. A multiplier of 0 or 1 gives no text.
TEST(PanelTexts, TopPanelValues) {
    EXPECT_EQ(PanelTexts::Level(0), "Level: 0");
    EXPECT_EQ(PanelTexts::Level(12), "Level: 12");
    EXPECT_EQ(PanelTexts::Income(0.0005), "0");
    EXPECT_EQ(PanelTexts::Income(0.001), "0");
    // A sliver above the threshold still goes through the shortening, which shows nothing below 0.5.
    EXPECT_EQ(PanelTexts::Income(0.002), "");
    EXPECT_EQ(PanelTexts::Income(1234), "1.23K");
    EXPECT_EQ(PanelTexts::Multiplier(0), "");
    EXPECT_EQ(PanelTexts::Multiplier(1), "");
    EXPECT_EQ(PanelTexts::Multiplier(3), "x3");
    EXPECT_EQ(PanelTexts::Gems(12), "12");
    EXPECT_EQ(PanelTexts::Gems(1234567), "1234567");
    EXPECT_EQ(PanelTexts::CreditsAdd(500), "+500");
    EXPECT_EQ(PanelTexts::Credits(1500000), "1.5M");
    EXPECT_EQ(PanelTexts::Credits(0), "0");
}

TEST(PanelTexts, ProgressSliderStaysWithinItsRange) {
    EXPECT_FLOAT_EQ(PanelTexts::ProgressSlider(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(PanelTexts::ProgressSlider(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(PanelTexts::ProgressSlider(-0.5f), 1.0f);
    EXPECT_FLOAT_EQ(PanelTexts::ProgressSlider(1.5f), 0.0f);
    EXPECT_FLOAT_EQ(PanelTexts::ProgressSlider(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// 44.5 goes up to 45, which rules out both cutting off and rounding half to even. 0.2 rounds to
// zero, and zero is shown as empty text.
TEST(PanelTexts, BoosterCountdownInWholeSeconds) {
    EXPECT_EQ(PanelTexts::BoosterSeconds(45.2f), "45");
    EXPECT_EQ(PanelTexts::BoosterSeconds(44.5f), "45");
    EXPECT_EQ(PanelTexts::BoosterSeconds(0.2f), "");
}

// The field level is the ball's own saved level, 0 while it is locked; levelCurrent is the level
// compared with the ball's requirement.
struct BallCase {
    const char* what;
    int32_t level;
    int32_t freeSpins;
    int32_t levelCurrent;
    double credits;
    bool showsHint;
    const char* levelText;
    const char* price;
    bool canBuy;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class BallPanelValues : public EconomyFixture, public testing::WithParamInterface<BallCase> {};

// The ball costs 10 for its first spin and asks for level 5.
INSTANTIATE_TEST_SUITE_P(
    Table, BallPanelValues,
    testing::Values(BallCase{"locked below its level, rich", 0, 0, 4, 1e9, false, "", "5 lvl", false},
                    BallCase{"locked at its level, rich", 0, 0, 5, 10, false, "", "10", true},
                    BallCase{"locked at its level, short of money", 0, 0, 5, 9.99, false, "", "10", false},
                    BallCase{"a free spin needs no money", 0, 1, 5, 0, false, "", "Free", true},
                    BallCase{"a hint shows the price below the level", 0, 0, 1, 0, true, "", "10", false},
                    BallCase{"unlocked below the ball's level", 3, 0, 1, 1e9, false, "lvl 3", "10", true}));

TEST_P(BallPanelValues, ShowPriceOrLockReasonAndBuyability) {
    const BallCase& c = GetParam();
    BallTypeSettings settings = BallSettings("Grin", 10, 0.0f);
    settings.levelRequired = 5;
    // The key is built on the settings' name, and the level must be stored before the ball is
    // loaded to count.
    store().SetInt("Grin_level", c.level);
    auto ball = LoadedBall(settings);
    ball->AddFreeSpin(c.freeSpins);
    EXPECT_EQ(PanelTexts::BallLevel(*ball), c.levelText) << c.what;
    EXPECT_EQ(PanelTexts::BallPrice(*ball, c.levelCurrent, c.showsHint), c.price) << c.what;
    EXPECT_EQ(PanelRules::CanBuyBall(*ball, c.levelCurrent, c.credits), c.canBuy) << c.what;
    // With start position 0, rfind can match only at index 0, so this is a prefix check that
    // leaves the number open.
    EXPECT_EQ(PanelTexts::BallDamage(*ball).rfind("Power: ", 0), 0u);
}

class TouchPanelValues : public EconomyFixture {};

TEST_F(TouchPanelValues, TheTapCountsFromOneAndStaysLockedThroughTheFirstThreeSpins) {
    TouchUpgradeable touch;
    touch.InitParameters(1, 10, 1, 1, 1, 60, 60, 60, 1.15f, {{0, 1.0f, true}}, {}, {}, {});
    EXPECT_EQ(PanelTexts::TouchLevel(touch), "lvl 1");
    const double price = touch.spinPrice();
    EXPECT_EQ(PanelTexts::TouchPrice(touch), PanelTexts::Credits(price));
    // The huge credit sum makes the counter the only reason for refusal.
    for (int32_t counter : {0, 1, 2}) {
        EXPECT_FALSE(PanelRules::CanBuyTouch(touch, 1e12, counter)) << counter;
    }
    // The exact price is enough once the counter reaches 3, and half a credit less is not.
    EXPECT_TRUE(PanelRules::CanBuyTouch(touch, price, 3));
    EXPECT_FALSE(PanelRules::CanBuyTouch(touch, price - 0.5, 3));
}

}  // namespace
}  // namespace orb::test
