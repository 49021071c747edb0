/*
 * Checks which offer the picker chooses from a list, or that it chooses to wait. Small helpers
 * build the offers, and each test turns the returned pointer into an index by its distance from
 * the start of the list, with null becoming -1. Ordinary purchases are given 20 seconds of
 * patience, the prestige type 600.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/UpgradePicker.h"

namespace orb::test {
namespace {

struct PickCase {
    std::string name;
    std::vector<UpgradeOffer> offers;
    double credits;
    double incomePerSecond;
    // Index of the offer bought, -1 for waiting.
    int expected;
};

// Test names and failures show the case by its name.
void PrintTo(const PickCase& c, std::ostream* out) {
    *out << c.name;
}

// Fields are filled by position, so swapping price and gain in UpgradeOffer would still compile
// and change every case. The last flag is false here and true for a new type.
UpgradeOffer Level(double price, double gain, bool allowed = true) {
    return UpgradeOffer{nullptr, false, price, gain, allowed, false};
}
UpgradeOffer Unlock(double price, double gain, bool allowed = true) {
    return UpgradeOffer{nullptr, false, price, gain, allowed, true};
}

// The gain is only 1, so at a price of 1000 its worth is far below the other offers; the seventh
// flag has to win it the choice.
UpgradeOffer Prestige(double price, bool allowed = true) {
    return UpgradeOffer{nullptr, false, price, 1, allowed, true, true};
}

class UpgradePickerPick : public testing::TestWithParam<PickCase> {};

// With ten minutes of patience for the prestige type: 1 credit a second of income.
TEST(UpgradePickerPrestige, IsBoughtWhenAffordableAndSavedForWhenCloseEnough) {
    auto pick = [](const std::vector<UpgradeOffer>& offers, double credits) {
        const UpgradeOffer* choice = UpgradePicker::Pick(offers, credits, 1.0, 20.0, 600.0);
        return choice ? static_cast<int>(choice - offers.data()) : -1;
    };
    // Exactly the price is enough, and prestige goes before a cheaper new type that is affordable
    // too.
    EXPECT_EQ(pick({Unlock(10, 5), Prestige(1000)}, 1000), 1);
    // At 1 credit a second the missing 500 take 500 s, within the 600 allowed, so even the
    // affordable level is left alone. With 300 credits the wait would be 700 s and the level is
    // bought. A prestige offer that is not allowed is not saved for, although it is only 100 s
    // away.
    EXPECT_EQ(pick({Level(10, 5), Prestige(1000)}, 500), -1);
    EXPECT_EQ(pick({Level(10, 5), Prestige(1000)}, 300), 0);
    EXPECT_EQ(pick({Level(10, 5), Prestige(1000, false)}, 900), 0);
}

TEST_P(UpgradePickerPick, BuysWhatAThriftyPlayerWould) {
    const PickCase& c = GetParam();
    const UpgradeOffer* choice = UpgradePicker::Pick(c.offers, c.credits, c.incomePerSecond, 20.0);
    const int index = choice ? static_cast<int>(choice - c.offers.data()) : -1;
    EXPECT_EQ(index, c.expected);
}

// Waiting depends on the time to the better buy: from 90 credits at 1 a second, a price of 100 is
// 10 s away and within the 20 s, while 1000 is 910 s away. With an income of 0 the price of 100 is
// never reached, so the affordable level is bought at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradePickerPick,
    testing::Values(
        PickCase{"BestWorthAmongAffordable", {Level(10, 1), Level(10, 3), Level(10, 2)}, 50, 1, 1},
        PickCase{"NewTypeAsSoonAsAffordableEvenWhenWorthLess", {Level(10, 5), Unlock(100, 1)}, 100, 1, 1},
        PickCase{"CheapestOfTwoAffordableNewTypes", {Unlock(300, 90), Unlock(100, 10)}, 400, 1, 1},
        PickCase{
            "NewTypeBelowItsRequiredLevelIsPassedOver", {Level(10, 1), Unlock(100, 500, false)}, 1000, 1, 0},
        PickCase{"SavesForABetterBuyThatIsASecondsAway", {Level(10, 1), Level(100, 50)}, 90, 1, -1},
        PickCase{"SpendsNowWhenTheBetterBuyIsFarOff", {Level(10, 1), Level(1000, 500)}, 90, 1, 0},
        PickCase{"SpendsNowWithoutIncomeToWaitOn", {Level(10, 1), Level(100, 50)}, 90, 0, 0},
        PickCase{"FreeSpinBeatsEveryPaidOne", {Level(10, 100), Level(0, 1)}, 0, 1, 1},
        PickCase{"NothingAffordableWaits", {Level(10, 1), Unlock(100, 10)}, 5, 0, -1},
        PickCase{"LockedTapIsIgnored", {Level(10, 1), Level(5, 100, false)}, 50, 1, 0},
        PickCase{"NoOffersWaits", {}, 1e9, 1, -1}),
    [](const testing::TestParamInfo<PickCase>& info) { return info.param.name; });

}  // namespace
}  // namespace orb::test
