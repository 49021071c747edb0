/*
 * Checks what the player earns for time away, first through the pure calculations of ReturnVisit
 * and then through a field with fake services. In the field tests a moved clock and either a pause
 * or a new run make up an absence, whose income waits as a pending amount until
 * CollectReturnIncome pays it. ServicesState belongs to the test, so what the fakes recorded can
 * be compared across runs. Closing without saving shows which changes were already stored when
 * they were made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "economy/CurrencyController.h"
#include "field/FieldFixture.h"
#include "field/FieldServices.h"
#include "field/ReturnVisit.h"
#include "platform/log/Log.h"

namespace orb::test {
namespace {

struct AwayCase {
    const char* name;
    double seconds;
    bool wasAd;
    double expected;
};

class ReturnIncomeTable : public testing::TestWithParam<AwayCase> {};

// 12.5 damage a second with the multiplier at 2: 25 credits a second away.
TEST_P(ReturnIncomeTable, PaysOnlyAbsencesLongEnoughCutToWholeCredits) {
    // The limit is strict: more than 5 seconds, or more than 90 after an advert. Once passed, the
    // whole absence is paid, so 91 seconds give 2275 and not the income of one second.
    const AwayCase& c = GetParam();
    EXPECT_EQ(ReturnVisit::Income(c.seconds, c.wasAd, 12.5, 2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Absences, ReturnIncomeTable,
                         testing::Values(AwayCase{"Sixty", 60.0, false, 1500.0},
                                         AwayCase{"SixtyAfterAnAdvert", 60.0, true, 0.0},
                                         AwayCase{"NinetyOne", 91.0, false, 2275.0},
                                         AwayCase{"NinetyOneAfterAnAdvert", 91.0, true, 2275.0},
                                         AwayCase{"ExactlyFive", 5.0, false, 0.0},
                                         AwayCase{"JustOverFive", 5.05, false, 126.0},
                                         AwayCase{"ExactlyNinetyAfterAnAdvert", 90.0, true, 0.0},
                                         AwayCase{"ClockSetBack", -3600.0, false, 0.0},
                                         AwayCase{"AFractionCutAway", 10.03, false, 250.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReturnIncome, NeverPaysANegativeOrNonFiniteAmount) {
    EXPECT_EQ(ReturnVisit::Income(60.0, false, -4.0, 1), 0.0);
    EXPECT_EQ(ReturnVisit::Income(60.0, false, std::numeric_limits<double>::quiet_NaN(), 1), 0.0);
    // Both factors are finite, but their product overflows to infinity, so the result has to be
    // checked and not just the inputs.
    EXPECT_EQ(ReturnVisit::Income(1.0e300, false, 1.0e300, 1), 0.0);
    EXPECT_EQ(ReturnVisit::Income(std::numeric_limits<double>::infinity(), false, 1.0, 1), 0.0);
}

struct WarpCase {
    const char* name;
    int32_t hours;
    double dps;
    int32_t multiplier;
    double expected;
};

class TimeWarpTable : public testing::TestWithParam<WarpCase> {};

TEST_P(TimeWarpTable, PaysTheHoursOfIncome) {
    const WarpCase& c = GetParam();
    // Hours × 3600 × damage × multiplier: 2 × 3600 × 12.5 × 3 = 270000. An hour at 0.0001 makes
    // 0.36, which is cut to 0.
    EXPECT_EQ(ReturnVisit::TimeWarpCredits(c.hours, c.dps, c.multiplier), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Warps, TimeWarpTable,
                         testing::Values(WarpCase{"TwoHours", 2, 12.5, 3, 270000.0},
                                         WarpCase{"NoDamage", 2, 0.0, 3, 0.0},
                                         // 700 000 hours are more seconds than a 32-bit product holds.
                                         WarpCase{"BeyondThirtyTwoBits", 700000, 1.0, 1, 2520000000.0},
                                         WarpCase{"NegativeHours", -2, 12.5, 3, 0.0},
                                         WarpCase{"Fraction", 1, 0.0001, 1, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the fake services saw and answer; kept by the test, so it outlives a run of the game.
struct ServicesState {
    // Together with the multiplier of 3 this earns 37.5 credits a second, the rate behind the
    // amounts in the field tests.
    double dps = 12.5;
    int32_t multiplier = 3;
    bool tutorial = false;
    bool ad = false;
    int interstitials = 0;
    // The amounts offered, in order. An entry is the whole waiting amount at that time, not what
    // the latest absence added.
    std::vector<double> panels;
    int ballResets = 0;
    int touchResets = 0;
    SceneObject* ballsParent = nullptr;
};

// The field owns this object and each run gets a new one, so it keeps only a reference. The state
// it points to must outlive the field.
class FakeServices final : public FieldServices {
  public:
    explicit FakeServices(ServicesState& state) : _state(state) {}
    double dpsTotal() const override { return _state.dps; }
    int32_t multiplierGlobal() const override { return _state.multiplier; }
    void SetBallsParent(SceneObject* parent) override { _state.ballsParent = parent; }
    void ResetBalls() override { ++_state.ballResets; }
    void ResetTouch() override { ++_state.touchResets; }
    bool isTutorialPanelActive() const override { return _state.tutorial; }
    bool isAdShowing() const override { return _state.ad; }
    void ShowInterstitial() override { ++_state.interstitials; }
    void ShowPanelReturn(double credits) override { _state.panels.push_back(credits); }

  private:
    ServicesState& _state;
};

// A field with the currencies and fake services; a run starts with the return-visit check done (the end of
// its first frame).
class ReturnVisitField : public FieldFixture {
  protected:
    void Run() {
        Open();
        harness->scene.CreateObject("Currencies")->AddComponent<CurrencyController>();
        // Set before the first step, because the return-visit check at the end of that frame asks
        // the services for the income rate and shows its panel through them.
        field->setServices(std::make_unique<FakeServices>(state));
        harness->Step(2);
    }
    // Looked up on each call, since every run creates its own controller and a kept reference
    // would point into a closed run.
    Currency& credits() const { return CurrencyController::instance()->credits(); }

    ServicesState state;
};

TEST_F(ReturnVisitField, AnHourAwayIsOfferedOnceUntilCollectedAndTheDoubledPaymentIsStoredAtOnce) {
    Run();
    // The very first run has no earlier departure to count from, so nothing is offered.
    EXPECT_TRUE(state.panels.empty());
    Close(true);

    _clock.Advance(3600.0);
    Run();
    ASSERT_EQ(state.panels, std::vector<double>{3600.0 * 12.5 * 3});
    // Killed while the panel waits: the next start offers the same amount, not a second hour.
    Close(false);
    // Two seconds are too short to earn anything, so the panel that follows can only come from the
    // stored pending amount. Had the old departure time stayed in force, the hour would be added
    // again.
    _clock.Advance(2.0);
    Run();
    ASSERT_EQ(state.panels, (std::vector<double>{135000.0, 135000.0}));

    // The argument multiplies the payment: 135000 × 2. Closing without saving right after shows
    // that both the credits and the cleared pending amount were stored by this call.
    EXPECT_EQ(field->CollectReturnIncome(2), 270000.0);
    EXPECT_EQ(field->returnIncomePending(), 0.0);
    Close(false);
    _clock.Advance(3.0);
    Run();
    EXPECT_EQ(credits().count(), 270000.0);
    EXPECT_EQ(state.panels.size(), 2u);
    EXPECT_EQ(field->CollectReturnIncome(1), 0.0);
}

TEST_F(ReturnVisitField, ASecondReturnBeforeCollectingAddsToTheWaitingAmount) {
    Run();
    harness->scene.SendApplicationPause(true);
    _clock.Advance(10.0);
    harness->scene.SendApplicationPause(false);
    harness->scene.SendApplicationPause(true);
    _clock.Advance(20.0);
    harness->scene.SendApplicationPause(false);
    // 10 seconds earn 375 and 20 more earn 750, so the second panel shows 1125.
    EXPECT_EQ(state.panels, (std::vector<double>{375.0, 1125.0}));
    EXPECT_EQ(field->CollectReturnIncome(1), 1125.0);
}

TEST_F(ReturnVisitField, APauseDuringAnAdvertCountsOnlyBeyondNinetySeconds) {
    Run();
    state.ad = true;
    harness->scene.SendApplicationPause(true);
    // The advert is over before the game resumes, so the field has to remember from the moment of
    // the pause that one was showing.
    state.ad = false;
    _clock.Advance(60.0);
    harness->scene.SendApplicationPause(false);
    // Without the advert these 60 seconds would have paid 2250. They are not carried over either,
    // as the next panel shows the 91 seconds alone.
    EXPECT_TRUE(state.panels.empty());

    state.ad = true;
    harness->scene.SendApplicationPause(true);
    state.ad = false;
    _clock.Advance(91.0);
    harness->scene.SendApplicationPause(false);
    EXPECT_EQ(state.panels, std::vector<double>{3412.0});  // 91 × 37.5, cut to whole credits
}

TEST_F(ReturnVisitField, NothingIsOfferedWhileTheTutorialIsUpOrAfterTheClockWasSetBack) {
    Run();
    harness->scene.SendApplicationPause(true);
    _clock.Advance(600.0);
    // The tutorial counts at the moment of return, not at the pause.
    state.tutorial = true;
    harness->scene.SendApplicationPause(false);
    EXPECT_TRUE(state.panels.empty());

    state.tutorial = false;
    harness->scene.SendApplicationPause(true);
    _clock.Advance(-600.0);
    harness->scene.SendApplicationPause(false);
    EXPECT_TRUE(state.panels.empty());
    // Zero here also shows that the ten minutes under the tutorial were dropped, not kept for a
    // later offer.
    EXPECT_EQ(field->returnIncomePending(), 0.0);
}

TEST_F(ReturnVisitField, ATimeWarpPaysAtOnceAndStoresTheCredits) {
    Run();
    EXPECT_TRUE(field->CanTimeWarp());
    EXPECT_EQ(field->TimeWarp(2), 270000.0);
    Close(false);
    // With no damage per second a warp would pay nothing, so the next run must refuse it and leave
    // the stored credits unchanged.
    state.dps = 0.0;
    Run();
    EXPECT_EQ(credits().count(), 270000.0);
    EXPECT_FALSE(field->CanTimeWarp());
    EXPECT_EQ(field->TimeWarp(2), 0.0);
    EXPECT_EQ(credits().count(), 270000.0);
}

struct CounterCase {
    int32_t value;
    bool requests;
    int32_t after;
};

class CollectCounterTable : public ReturnVisitField, public testing::WithParamInterface<CounterCase> {};

TEST_P(CollectCounterTable, EveryThirdCollectionAsksForAnInterstitial) {
    Run();
    field->setCollectCounter(GetParam().value);
    // A multiple of 3 asks once and puts the counter back to 0, but 0 itself must not ask, or the
    // reset would trigger another request. Other values, such as 10, are kept as given.
    EXPECT_EQ(state.interstitials, GetParam().requests ? 1 : 0);
    EXPECT_EQ(field->collectCounter(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Values, CollectCounterTable,
                         testing::Values(CounterCase{0, false, 0}, CounterCase{1, false, 1},
                                         CounterCase{2, false, 2}, CounterCase{3, true, 0},
                                         CounterCase{6, true, 0}, CounterCase{9, true, 0},
                                         CounterCase{10, false, 10}));

TEST_F(ReturnVisitField, UnlocksAreCountedInTheStoreAndLogged) {
    Run();
    // Captured only after the start, so the count covers the two changes below and nothing logged
    // while the run was set up.
    LogCapture log;
    field->setUnlocksCount(field->unlocksCount() + 1);
    field->setUnlocksCount(field->unlocksCount() + 1);
    EXPECT_EQ(log.Count("Unlock"), 2);
    Close(false);
    Run();
    EXPECT_EQ(field->unlocksCount(), 2);
}

TEST_F(ReturnVisitField, LevelMilestonesPayGemsThatAreStoredAtOnce) {
    Run();
    // Every 2 levels pay 3 gems: levels 2 and 4 are passed on the way to 5, which makes 6.
    field->setGemRewards(2, 3);
    for (int level = 1; level <= 5; ++level) {
        DestroyAllBut(0);
        ASSERT_EQ(field->levelCurrent(), level);
    }
    EXPECT_EQ(CurrencyController::instance()->gems().count(), 6.0);
    Close(false);
    // The rewards are not set again in this run and no level is finished, so the 6 gems can only
    // come from the store.
    Run();
    EXPECT_EQ(CurrencyController::instance()->gems().count(), 6.0);
}

}  // namespace
}  // namespace orb::test
