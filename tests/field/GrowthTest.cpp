/*
 * Checks how a base value grows step by step under a list of rules, which serves circle health as
 * well as prices. GrowSteps is given the value, the rules and the steps to run from and to, so the
 * table tests it without a field. A second test runs the same table in two pieces, and the last
 * one goes through a field, whose GetGrowed can supply the stored level itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "field/GameFieldController.h"
#include "persistence/SaveStoreFixture.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

struct GrowthCase {
    const char* what;
    double base;
    std::vector<GrowRule> rules;
    int32_t level;
    double expected;
};

class Growth : public testing::TestWithParam<GrowthCase> {};

// With false the amount is a share of the current value, with true it is added as it is. From 10
// this rule gives 11, then 12.1 cut to 12, then 13.2 cut to 13.
const GrowRule kTenth{0, 0.1f, false};

// Step n takes the rule with the highest afterLevel not above n: with a rule at 2 the values run
// 10, 11, 12 and then 17. The negative row fits adding 0.5 and cutting towards zero: -2.7 becomes
// -2.2 and then -2. Cases are named by index because test names can't hold the spaces of the
// descriptions.
INSTANTIATE_TEST_SUITE_P(
    Table, Growth,
    testing::Values(
        GrowthCase{"level 0 keeps a fractional base unrounded", 10.25, {kTenth}, 0, 10.25},
        GrowthCase{"one step", 10, {kTenth}, 1, 11},
        GrowthCase{"each step grows the rounded value: 12.1", 10, {kTenth}, 2, 12},
        GrowthCase{"13.2", 10, {kTenth}, 3, 13}, GrowthCase{"14.3", 10, {kTenth}, 4, 14},
        GrowthCase{"a later rule takes over at its afterLevel", 10, {kTenth, {2, 5.0f, true}}, 3, 17},
        GrowthCase{"two steps of the later rule", 10, {kTenth, {2, 5.0f, true}}, 4, 22},
        GrowthCase{"steps below the first afterLevel use the first rule", 10, {{5, 0.1f, false}}, 3, 13},
        GrowthCase{"an exact half rounds up", 10, {{0, 0.5f, true}}, 1, 11},
        GrowthCase{"just under a half rounds down", 10, {{0, 0.4999f, true}}, 1, 10},
        GrowthCase{"a negative value is cut towards zero: -2.7", -2, {{0, -0.7f, true}}, 1, -2},
        GrowthCase{"no rules, no growth", 10.25, {}, 5, 10.25},
        // The price of paid spins with the default settings: 1.15 as a float is 1.149999976158142, so
        // 10 + 11.49999976 rounds to 21 where a double 1.15 would give 22.
        GrowthCase{"price after 1 spin", 10, {{0, 1.15f, false}}, 1, 21},
        GrowthCase{"price after 2 spins", 10, {{0, 1.15f, false}}, 2, 45},
        GrowthCase{"price after 3 spins", 10, {{0, 1.15f, false}}, 3, 97},
        GrowthCase{"price after 4 spins", 10, {{0, 1.15f, false}}, 4, 209},
        GrowthCase{"price after 5 spins", 10, {{0, 1.15f, false}}, 5, 449},
        GrowthCase{"price after 6 spins", 10, {{0, 1.15f, false}}, 6, 965}),
    [](const testing::TestParamInfo<GrowthCase>& info) { return "case" + std::to_string(info.index); });

TEST_P(Growth, MatchesTheTable) {
    const GrowthCase& c = GetParam();
    EXPECT_EQ(GameFieldController::GrowSteps(c.base, c.rules, 0, c.level), c.expected) << c.what;
}

// The upgradeables keep a grown value and continue it on the next spin; that must equal growing from scratch.
TEST_P(Growth, GrowingInPiecesEqualsGrowingAtOnce) {
    const GrowthCase& c = GetParam();
    // The splits at 0 and at the full level make one of the two calls run no steps, which must
    // return its value unrounded.
    for (int32_t split = 0; split <= c.level; ++split) {
        const double first = GameFieldController::GrowSteps(c.base, c.rules, 0, split);
        // The second call must start at the split, not at 0, or it picks the wrong rule: 12 after
        // two steps becomes 17 under the rule at 2, but would become 13 under the first.
        EXPECT_EQ(GameFieldController::GrowSteps(first, c.rules, split, c.level), c.expected)
            << c.what << ", split at step " << split;
    }
}

class GrowthOfTheField : public SaveStoreFixture {};

TEST_F(GrowthOfTheField, ANegativeLevelMeansTheStoredCurrentLevel) {
    store().SetInt(GameFieldController::KEY_LEVEL_CURRENT, 3);
    DataManager::Dispose();
    SceneHarness h;
    auto* field = h.scene.CreateObject("field")->AddComponent<GameFieldController>();
    // No frame has been stepped, so the stored level must be available as soon as the component is
    // added.
    EXPECT_EQ(field->levelCurrent(), 3);
    const std::vector<GrowRule> rules{kTenth};
    EXPECT_EQ(field->GetGrowed(10, rules, -1), 13);
    EXPECT_EQ(field->GetGrowed(10, rules, 1), 11);
    EXPECT_EQ(GameFieldController::instance(), field);
}

}  // namespace
}  // namespace orb::test
