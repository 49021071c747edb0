/*
 * Checks the two kinds of booster: a Multiplier that grows by purchases and a TimeBonus that gives
 * its factor for a limited time. Both keep their state in the store under the name they are built
 * with, so the tests call Restart() and build a new object of the same name to see what was saved.
 * Time comes from _clock, which the tests move by hand, also backwards. The last tests add a
 * NotificationsConroller to a scene and watch through the log which booster starts reach it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/Multiplier.h"
#include "economy/TimeBonus.h"
#include "platform/device/WallClock.h"
#include "settings/NotificationsConroller.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// The purchases are summed from 0, and events lists the sum after each one. value() reads 1 while
// the sum is 0: {3, -3} announces 3 and then 0, stores 0, and reads 1.
struct UpgradeCase {
    const char* what;
    std::vector<int32_t> purchases;
    std::vector<int32_t> events;
    int32_t value;
    int32_t stored;
};

class MultiplierUpgrade : public EconomyFixture, public testing::WithParamInterface<UpgradeCase> {};

INSTANTIATE_TEST_SUITE_P(
    Table, MultiplierUpgrade,
    testing::Values(UpgradeCase{"the first purchase replaces the neutral 1", {2, 2, 5}, {2, 4, 9}, 9, 9},
                    UpgradeCase{"+1 from 1 stays 1", {1}, {1}, 1, 1},
                    UpgradeCase{"down to 0 reads 1 again", {3, -3}, {3, 0}, 1, 0}));

TEST_P(MultiplierUpgrade, GrowsFromTheNeutralFactorAndIsStored) {
    const UpgradeCase& c = GetParam();
    Multiplier multiplier("multiplierGlobal");
    EXPECT_EQ(multiplier.value(), 1);
    std::vector<int32_t> seen;
    auto subscription = multiplier.onChanged.Subscribe([&](int32_t value) { seen.push_back(value); });
    for (const int32_t purchase : c.purchases) {
        multiplier.UpgradeBy(purchase);
    }
    EXPECT_EQ(seen, c.events) << c.what;
    EXPECT_EQ(multiplier.value(), c.value);
    Restart();
    // The default of -1 tells a stored 0, as in the last case, from a key that was never written.
    EXPECT_EQ(store().GetInt("multiplierGlobal", -1), c.stored);
    EXPECT_EQ(Multiplier("multiplierGlobal").value(), c.value);
}

class TimeBonusTest : public EconomyFixture {};

TEST_F(TimeBonusTest, NeverStartedIsInactiveWithTheDefaultFactor) {
    TimeBonus booster("_incomeBoosterGlobal", 2.0f);
    EXPECT_FALSE(booster.isActiveNow());
    EXPECT_EQ(booster.currentMultiplier(), 1.0f);
    EXPECT_LT(booster.secondsRemaining(), 0);
}

TEST_F(TimeBonusTest, AddTimeStartsOnceThenLengthensTheRunningPeriod) {
    TimeBonus booster("_touchBoosterGlobal", 6.0f);
    int started = 0;
    auto subscription = booster.onStatusChanged.Subscribe([&] { ++started; });
    booster.AddTime(300);
    EXPECT_TRUE(booster.isActiveNow());
    EXPECT_EQ(booster.currentMultiplier(), 6.0f);
    EXPECT_EQ(booster.secondsRemaining(), 300);
    // Of the first 300 s, 199.6 are left here, and the added 300 make 499.6.
    _clock.Advance(100.4);
    booster.AddTime(300);
    EXPECT_EQ(started, 1) << "lengthening is not a new period";
    EXPECT_EQ(booster.secondsRemaining(), 499) << "499.6 s cut towards zero";
    EXPECT_EQ(booster.timeRemainig(), TimeSpan::FromSeconds(499.6));
    _clock.Advance(499.6);
    EXPECT_FALSE(booster.isActiveNow()) << "over exactly at the end";
    EXPECT_EQ(booster.currentMultiplier(), 1.0f);
    booster.AddTime(30);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(booster.secondsRemaining(), 30) << "a new period starts now, not at the old start";
}

TEST_F(TimeBonusTest, RenewTimeReplacesTheRunningPeriod) {
    TimeBonus booster("Smiley_ball_boosterPower", 2.0f);
    booster.AddTime(500);
    int started = 0;
    // Subscribed after AddTime, so the one event counted belongs to RenewTime, which announces a
    // new period even while one is running.
    auto subscription = booster.onStatusChanged.Subscribe([&] { ++started; });
    booster.RenewTime(60);
    EXPECT_EQ(booster.secondsRemaining(), 60);
    EXPECT_EQ(started, 1);
}

TEST_F(TimeBonusTest, KeepsRunningAcrossARestartFromItsStoredWholeSecondStart) {
    _clock.Advance(0.75);  // the start is stored without this fraction
    // The booster is a temporary, so the checks below can only see what it stored: the start as
    // enciphered JSON text under _TimeStart and the length in seconds as an integer under
    // _TimeDelay.
    TimeBonus("_speedBoosterGlobal", 2.0f).AddTime(120);
    EXPECT_EQ(Deciphered("_speedBoosterGlobal_TimeStart"), R"({"value":"12/22/2026 9:05:07 PM"})");
    EXPECT_EQ(store().GetInt("_speedBoosterGlobal_TimeDelay"), 120);
    Restart();
    _clock.Advance(50);  // the game was closed for 50 s

    TimeBonus reloaded("_speedBoosterGlobal", 2.0f);
    EXPECT_TRUE(reloaded.isActiveNow());
    EXPECT_EQ(reloaded.timeRemainig(), TimeSpan::FromSeconds(120 - 50 - 0.75));
    EXPECT_EQ(reloaded.currentMultiplier(), 2.0f);
    // The reloaded period began 0.75 s earlier than the real one, so 69.25 s are left where 70
    // would have been without the restart.
    _clock.Advance(69.25);
    EXPECT_FALSE(reloaded.isActiveNow()) << "up to a second earlier than without the restart";
}

TEST_F(TimeBonusTest, AClockSetBackShowsAtMostTheBoostersLength) {
    TimeBonus booster("_speedBoosterGlobal", 2.0f);
    booster.AddTime(3600);
    // The clock now stands a year before the start. Uncapped, the time left would read a year and
    // an hour.
    _clock.Advance(-365.0 * 24 * 3600);
    EXPECT_EQ(booster.secondsRemaining(), 3600);
    EXPECT_EQ(booster.timeRemainig(), TimeSpan::FromSeconds(3600));
    EXPECT_TRUE(booster.isActiveNow());
}

// Every reading in the steady range gives the multiplier of now, and the first reading beyond either bound
// gives the other one.
TEST_F(TimeBonusTest, TheSteadyRangeEndsExactlyWhereTheMultiplierChanges) {
    struct Case {
        const char* what;
        int32_t seconds;  // 0: never started
        double advance;
    };
    // The cases share one key, so the one that never starts has to come before any start is
    // stored.
    const Case cases[] = {
        {"never started", 0, 0.0},
        {"running", 60, 10.0},
        {"over", 60, 61.0},
        {"clock set back before the start", 60, -3600.0},
    };
    for (const Case& c : cases) {
        TimeBonus booster("_speedBoosterGlobal", 2.0f);
        if (c.seconds > 0) {
            // RenewTime, not AddTime, which would lengthen a period left over from the case
            // before.
            booster.RenewTime(c.seconds);
        }
        _clock.Advance(c.advance);
        const int64_t now = WallClock::UtcNow().ticks();
        const float atNow = booster.multiplierAt(now);
        // The range includes first and excludes end. In the case "over", 61 s after a 60 s start,
        // it begins where the period ended, one second before now: that tick gives 1 and the tick
        // before it gives 2.
        const TimeBonus::TickRange steady = booster.steadyAround(now);
        ASSERT_TRUE(steady.Contains(now)) << c.what;
        const int64_t year = TimeSpan::FromSeconds(365.0 * 24 * 3600).ticks();
        // The limits of int64_t stand for a side without a bound. One tick beyond them would
        // overflow, so a reading a year away is tried instead.
        if (steady.first == std::numeric_limits<int64_t>::min()) {
            EXPECT_EQ(booster.multiplierAt(now - year), atNow) << c.what;
        } else {
            EXPECT_EQ(booster.multiplierAt(steady.first), atNow) << c.what;
            EXPECT_NE(booster.multiplierAt(steady.first - 1), atNow) << c.what;
        }
        if (steady.end == std::numeric_limits<int64_t>::max()) {
            EXPECT_EQ(booster.multiplierAt(now + year), atNow) << c.what;
        } else {
            EXPECT_EQ(booster.multiplierAt(steady.end - 1), atNow) << c.what;
            EXPECT_NE(booster.multiplierAt(steady.end), atNow) << c.what;
        }
        // Puts the clock back, so that the cases do not add up their shifts.
        _clock.Advance(-c.advance);
    }
}

TEST_F(TimeBonusTest, ADamagedStartLoadsAsNeverStarted) {
    TimeBonus("_incomeBoosterGlobal", 2.0f).AddTime(120);
    // The text is enciphered as usual but is not JSON. The length of 120 s is still stored, yet
    // without a start it must not make the booster active.
    WriteEnciphered("_incomeBoosterGlobal_TimeStart", "not json");
    Restart();
    TimeBonus reloaded("_incomeBoosterGlobal", 2.0f);
    EXPECT_FALSE(reloaded.isActiveNow());
    EXPECT_TRUE(_log.Contains("is damaged"));
}

TEST_F(TimeBonusTest, StartingAGlobalSpeedOrIncomeBoosterIsHandedToTheNotificationPlanner) {
    SceneHarness harness;
    harness.scene.CreateObject("notifications")->AddComponent<NotificationsConroller>();
    ASSERT_NE(NotificationsConroller::instance(), nullptr);
    // Counts log lines by their exact wording, so a change to the planner's message has to be made
    // here as well.
    const auto planned = [&](const std::string& name, int seconds) {
        return _log.Count("Booster " + name + " started for " + std::to_string(seconds) + " s");
    };
    TimeBonus speed("_speedBoosterGlobal", 2.0f);
    TimeBonus income("_incomeBoosterGlobal", 2.0f);
    TimeBonus touch("_touchBoosterGlobal", 6.0f);
    speed.AddTime(300);
    speed.AddTime(300);
    income.AddTime(120);
    income.RenewTime(60);
    touch.AddTime(90);
    EXPECT_EQ(planned("_speedBoosterGlobal", 300), 1) << "only when a period starts";
    EXPECT_EQ(planned("_incomeBoosterGlobal", 120), 1);
    // Matches any name and length: one line for speed and one for income. The second speed.AddTime
    // only lengthens its period.
    EXPECT_EQ(_log.Count(" started for "), 2) << "RenewTime and the tap booster plan nothing";
}

TEST_F(TimeBonusTest, ASecondNotificationPlannerLeavesTheFirstInCharge) {
    SceneHarness harness;
    auto* first = harness.scene.CreateObject("first")->AddComponent<NotificationsConroller>();
    SceneObject* secondObject = harness.scene.CreateObject("second");
    secondObject->AddComponent<NotificationsConroller>();
    // The second planner's whole object has to be gone after one frame, not just its component.
    harness.Step();
    EXPECT_EQ(NotificationsConroller::instance(), first);
    EXPECT_EQ(harness.scene.Find("second"), nullptr);
    EXPECT_TRUE(first->sceneObject().keptAcrossScenes());
}

}  // namespace
}  // namespace orb::test
