/*
 * Checks the levels, prices, damage and boosters of balls and of the tap, and what survives a
 * restart. The tests build an object with known settings, call it directly and compare its getters
 * and, where it matters, the keys in the store. A ball takes its settings in the constructor and
 * reads the store in Load; the tap does both in InitParameters. The slot machine appears in the
 * last test alone, where a scene is stepped until the delayed closing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/BallUpgradeable.h"
#include "economy/EconomyFixture.h"
#include "economy/SlotsController.h"
#include "economy/TimeBonus.h"
#include "economy/TouchUpgradeable.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

struct DpsCase {
    const char* what;
    int32_t level;
    float speed;
    bool isPrestige;
    double expected;
};

class BallDps : public EconomyFixture, public testing::WithParamInterface<DpsCase> {};

// Damage 10 at every level (base 10, no growth), so only the factors differ. The expected values are the
// products of the single-precision constants widened to double (1.35f = 1.350000023841858,
// 1.3f = 1.2999999523162842) and of speed / 10 divided in single precision.
INSTANTIATE_TEST_SUITE_P(Table, BallDps,
                         testing::Values(DpsCase{"locked counts nothing", 0, 10, false, 0},
                                         DpsCase{"locked prestige counts nothing", 0, 10, true, 0},
                                         DpsCase{"speed 10", 1, 10, false, 13.500000238418579},
                                         DpsCase{"speed 15", 3, 15, false, 20.25000035762787},
                                         DpsCase{"speed 12.3", 1, 12.3f, false, 16.605000550746922},
                                         DpsCase{"prestige", 2, 10, true, 17.549999666213978}));

TEST_P(BallDps, UsesTheSinglePrecisionFactors) {
    const DpsCase& c = GetParam();
    BallTypeSettings settings = BallSettings("Ball", 10, 1.15f, c.isPrestige);
    settings.damageBase = 10;
    // Adds 0 per level, so level 3 does the same damage as level 1.
    settings.damageGrowRules = {{0, 0.0f, true}};
    settings.speed = c.speed;
    // Written before the ball is loaded, because Load picks the level up.
    store().SetInt("Ball_level", c.level);
    // The comparison is exact. At speed 10 the result is 10 times 1.35f, and 1.35 in double
    // precision would give 13.5 and fail; the prestige row multiplies that result by 1.3f, giving
    // 17.549999666213978.
    EXPECT_EQ(LoadedBall(settings)->dps(), c.expected) << c.what;
}

class Upgradeables : public EconomyFixture {};

TEST_F(Upgradeables, ABallKeepsLevelAndPaidSpinsAcrossARestartButNotFreeSpins) {
    auto ball = LoadedBall(BallSettings("Grin"));
    ball->SpinAdd();
    ball->SpinAdd();
    ball->Upgrade(4);
    ball->AddFreeSpin(3);
    ball->setHasToConsumeFreeSpinWonAtSlot(true);
    EXPECT_EQ(store().GetInt("Grin_level"), 4);
    EXPECT_EQ(store().GetInt("Grin_spins"), 2);
    // Free spins reach the store too, but the ball loaded after the restart begins without them.
    EXPECT_EQ(store().GetInt("Grin_freeSpins"), 3);
    EXPECT_TRUE(store().GetBool("Grin_hasToConsumeFreeSpinWonAtSlot"));
    EXPECT_TRUE(_log.Contains("Grin  Spin Add 2"));
    Restart();

    auto reloaded = LoadedBall(BallSettings("Grin"));
    EXPECT_EQ(reloaded->level(), 4);
    EXPECT_EQ(reloaded->spinCount(), 2);
    // Two paid spins take the price from 10 to 21 and from 21 to 45. Both steps agree with
    // multiplying by 1 + 1.15 and cutting to a whole number (21.5 and 45.15).
    EXPECT_EQ(reloaded->spinPrice(), 45);
    EXPECT_EQ(reloaded->freeSpins(), 0);
    EXPECT_FALSE(reloaded->hasToConsumeFreeSpinWonAtSlot());
}

// The key for paid spins is touch_spincount, where a ball named Grin uses Grin_spins. After a
// change to either, progress stored under the old key would no longer be found.
TEST_F(Upgradeables, TheTapIsStoredAsTouchWithItsOwnSpinKey) {
    TouchUpgradeable touch;
    touch.InitParameters(2, 20, 2, 2, 2, 60, 60, 60, 0.5f, {{0, 1.0f, true}}, {}, {}, {});
    touch.SpinAdd();
    touch.Upgrade(1);
    EXPECT_EQ(store().GetInt("touch_spincount"), 1);
    EXPECT_EQ(store().GetInt("touch_level"), 1);
    // One paid spin at a scaling factor of 0.5 takes the price from 20 to 30, and one level adds 1
    // to the base damage of 2.
    EXPECT_EQ(touch.spinPrice(), 30);
    EXPECT_EQ(touch.damageCurrent(), 3);
    EXPECT_EQ(touch.requiredLevel(), 0);
    Restart();
    TouchUpgradeable reloaded;
    reloaded.InitParameters(2, 20, 2, 2, 2, 60, 60, 60, 0.5f, {{0, 1.0f, true}}, {}, {}, {});
    EXPECT_EQ(reloaded.level(), 1);
    EXPECT_EQ(reloaded.spinCount(), 1);
}

TEST_F(Upgradeables, TapDamageFollowsTheGlobalTapBooster) {
    TouchUpgradeable touch;
    touch.InitParameters(5, 20, 2, 2, 2, 60, 60, 60, 0.5f, {{0, 1.0f, true}}, {}, {}, {});
    TimeBonus tapBooster("_touchBoosterGlobal", 6.0f);
    touch.SetTouchBoosterGlobal(&tapBooster);
    EXPECT_EQ(touch.damageCurrent(), 5);
    // The 30 here is time; the damage of 30 below comes from 5 times the booster's factor of 6.
    tapBooster.AddTime(30);
    EXPECT_EQ(touch.damageCurrent(), 30);
}

TEST_F(Upgradeables, BoostersStartOnlyOnAnUnlockedBall) {
    BallTypeSettings settings = BallSettings("Cool");
    settings.damageBase = 4;
    settings.boosterPowerMultiplier = 3;
    settings.boosterPowerTime = 45;
    settings.boosterSpeedTime = 20;
    auto ball = LoadedBall(settings);
    ball->AddPower();
    ball->AddSpeed();
    ball->AddSize();
    EXPECT_EQ(_log.Count("Can't activate booster! Locked!"), 3);
    EXPECT_FALSE(ball->boosterPower()->isActiveNow());

    ball->Upgrade(1);
    ball->AddPower();
    ball->AddSpeed();
    // Exact, since the fixture's clock stands still.
    EXPECT_EQ(ball->boosterPower()->secondsRemaining(), 45);
    EXPECT_EQ(ball->boosterSpeed()->secondsRemaining(), 20);
    EXPECT_FALSE(ball->boosterSize()->isActiveNow());
    // Base 4 plus 1 for the level is 5, and the power booster's factor of 3 makes 15.
    EXPECT_EQ(ball->damageCurrent(), 5);
    EXPECT_EQ(ball->damageCurrentBoosted(), 15);
    EXPECT_EQ(store().GetInt("Cool_ball_boosterPower_TimeDelay"), 45);

    TouchUpgradeable touch;
    touch.InitParameters(1, 10, 2, 2, 2, 60, 60, 60, 1.15f, {{0, 1.0f, true}}, {}, {}, {});
    touch.AddPower();
    touch.AddSpeed();
    touch.AddSize();
    EXPECT_EQ(_log.Count("Touch can't be boosted!"), 3);
    EXPECT_FALSE(touch.boosterPower()->isActiveNow());
}

TEST_F(Upgradeables, ResetStatsLocksNormalBallsAndLeavesPrestigeBallsAlone) {
    auto normal = LoadedBall(BallSettings("Smiley"));
    auto prestige = LoadedBall(BallSettings("Crown", 1000, 1.15f, true));
    TouchUpgradeable touch;
    touch.InitParameters(1, 10, 2, 2, 2, 60, 60, 60, 1.15f, {{0, 1.0f, true}}, {}, {}, {});
    for (IUpgradeable* upgradeable : std::vector<IUpgradeable*>{normal.get(), prestige.get(), &touch}) {
        upgradeable->SpinAdd();
        upgradeable->SpinAdd();
        upgradeable->AddFreeSpin(2);
    }
    normal->Upgrade(3);
    touch.Upgrade(3);
    EXPECT_EQ(normal->spinPrice(), 45);
    int normalChanges = 0;
    auto subscription = normal->onStatsChanged.Subscribe([&] { ++normalChanges; });

    normal->ResetStats();
    prestige->ResetStats();
    touch.ResetStats();

    EXPECT_EQ(normalChanges, 1);
    EXPECT_EQ(normal->level(), 0);
    EXPECT_EQ(normal->freeSpins(), 0);
    EXPECT_EQ(normal->spinPrice(), 10) << "the first price again";
    EXPECT_EQ(normal->damageCurrent(), 1);
    EXPECT_EQ(prestige->spinCount(), 2);
    EXPECT_EQ(touch.level(), 0);
    EXPECT_EQ(touch.spinPrice(), 10);
    EXPECT_EQ(touch.freeSpins(), 2) << "the tap keeps its free spins";
    Restart();
    EXPECT_EQ(LoadedBall(BallSettings("Smiley"))->spinCount(), 0);
}

TEST_F(Upgradeables, UpgradeNeverTakesTheLevelBelowZero) {
    auto ball = LoadedBall(BallSettings("Nerd"));
    ball->Upgrade(2);
    // 2 - 5 would be -3, so the level stops at 0. The default of -1 in the lookup below tells a
    // stored 0 from a missing key.
    ball->Upgrade(-5);
    EXPECT_EQ(ball->level(), 0);
    EXPECT_EQ(store().GetInt("Nerd_level", -1), 0);
}

TEST_F(Upgradeables, UnlockingAPrestigeBallStartsTheResetAndClosesTheMachineLater) {
    SceneHarness harness;
    auto* slots = harness.scene.CreateObject("slots")->AddComponent<SlotsController>();
    auto crown = LoadedBall(BallSettings("Crown", 1000, 1.15f, true));
    int resets = 0;
    int closed = 0;
    int upgraded = 0;
    auto onReset = crown->onPrestigeUnlocked.Subscribe([&] { ++resets; });
    auto onClosed = slots->onClosed.Subscribe([&] { ++closed; });
    auto onUpgraded = crown->onUpgraded.Subscribe([&] { ++upgraded; });
    harness.Step();

    crown->Upgrade(1);
    // This upgrade finds the ball already unlocked, so onPrestigeUnlocked stays at one while
    // onUpgraded counts both.
    crown->Upgrade(1);
    EXPECT_EQ(resets, 1) << "only the unlock resets the game";
    EXPECT_EQ(upgraded, 2);
    EXPECT_EQ(closed, 0);
    // About 0.15 seconds pass without onClosed, then 0.1 more bring it, so the delay has to lie
    // between roughly 0.15 and 0.25 seconds. The casts drop part frames.
    harness.Step(static_cast<int>(0.15f / harness.frameTime));
    EXPECT_EQ(closed, 0);
    harness.Step(static_cast<int>(0.1f / harness.frameTime));
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace orb::test
