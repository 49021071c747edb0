/*
 * Checks the rules that decide whether a ball or the tap upgrade may be bought and whether income
 * may be collected. The ball cases write a level to the stored values, load a ball from them and
 * ask the rule with a given field level and credits. The tap and collect tests probe both sides of
 * each threshold.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "economy/BallUpgradeable.h"
#include "economy/StoredValues.h"
#include "economy/TouchUpgradeable.h"
#include "persistence/SaveStoreFixture.h"
#include "tools/PlayRules.h"

namespace orb::test {
namespace {

// A ball type that costs 100 and may be unlocked from level 4 of the field.
struct BallCase {
    std::string name;
    // The ball's own stored level, where 0 means still locked; levelCurrent below is the level of
    // the field.
    int32_t level;
    int32_t freeSpins;
    int32_t levelCurrent;
    double credits;
    bool canBuy;
};

// Test names and failures show the case by its name.
void PrintTo(const BallCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayRulesBall : public SaveStoreFixture, public testing::WithParamInterface<BallCase> {};

TEST_P(PlayRulesBall, FollowsTheUpgradeButtonOfTheBallPanel) {
    const BallCase& c = GetParam();
    BallTypeSettings settings;
    settings.name = "Probe";
    settings.costSpinBase = 100.0;
    settings.levelRequired = 4;
    settings.damageGrowRules = {{0, 1.0f, true}};
    // The key is the settings' name followed by "_level", and it has to be written before Load
    // reads it.
    StoredValues::SetInt("Probe_level", c.level);
    BallUpgradeable ball(settings);
    ball.Load();
    if (c.freeSpins > 0) {
        ball.AddFreeSpin(c.freeSpins);
    }
    EXPECT_EQ(PlayRules::CanBuyBall(ball, c.levelCurrent, c.credits), c.canBuy);
}

// The price and the required level are both inclusive: 100 credits at field level 4 unlock the
// ball, 99 at level 9 do not. Once the ball is unlocked the field level no longer counts, and a
// free spin waives both the level and the price.
INSTANTIATE_TEST_SUITE_P(Cases, PlayRulesBall,
                         testing::Values(BallCase{"LockedBelowItsLevelEvenWithTheCredits", 0, 0, 3, 1e6,
                                                  false},
                                         BallCase{"LockedFromItsLevelWithTheCredits", 0, 0, 4, 100, true},
                                         BallCase{"LockedFromItsLevelWithoutTheCredits", 0, 0, 9, 99, false},
                                         BallCase{"UnlockedBelowItsLevelWithTheCredits", 3, 0, 0, 100, true},
                                         BallCase{"FreeSpinBelowItsLevelWithoutCredits", 0, 1, 0, 0, true}),
                         [](const testing::TestParamInfo<BallCase>& info) { return info.param.name; });

class PlayRulesTap : public SaveStoreFixture {};

TEST_F(PlayRulesTap, StaysLockedThroughTheFirstThreeSpinsOfTheGameThenFollowsThePrice) {
    TouchUpgradeable touch;
    TouchSettings settings;
    settings.costSpinBase = 20;
    settings.damageGrowRules = {{0, 1.0f, true}};
    touch.InitParameters(settings, {}, {}, {});
    // The bound is inclusive, so the first counter that allows a purchase is kTapLockedSpins + 1.
    // With 1e9 credits the price cannot be the reason for a refusal.
    for (int32_t counter = 0; counter <= PlayRules::kTapLockedSpins; ++counter) {
        EXPECT_FALSE(PlayRules::CanBuyTap(touch, 1e9, counter)) << counter;
    }
    EXPECT_TRUE(PlayRules::CanBuyTap(touch, 20, PlayRules::kTapLockedSpins + 1));
    EXPECT_FALSE(PlayRules::CanBuyTap(touch, 19.99, PlayRules::kTapLockedSpins + 1));
}

// Both conditions are needed: 2.49 s is too early even with an income of 1000, and 60 s do not
// help without income. At exactly 2.5 s an income as small as 0.001 is enough.
TEST(PlayRules, TheCollectButtonLightsAfterItsGreyOutOnceThereIsIncome) {
    EXPECT_FALSE(PlayRules::CanCollect(2.49, 1000.0));
    EXPECT_FALSE(PlayRules::CanCollect(60.0, 0.0));
    EXPECT_TRUE(PlayRules::CanCollect(2.5, 0.001));
}

}  // namespace
}  // namespace orb::test
