/*
 * Plays a field through levels and restarts: circles are laid out, damaged or switched off, and
 * the level number, health totals, events and stored keys that follow are checked. Open() builds
 * the field and the start happens on the first step, so a test that wants the start's events
 * subscribes between the two. Damage reaches the field through a circle's GetDamage or directly
 * through HandleDamage, and the level advances once no circle stands, whatever the running health
 * total says. Close(true) ends a run with saving and Close(false) without, while the store carries
 * over to the next Open().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/CurrencyController.h"
#include "field/FieldFixture.h"
#include "persistence/DoubleText.h"

namespace orb::test {
namespace {

class LevelFlow : public FieldFixture {};

TEST_F(LevelFlow, TheFirstStartPlacesTheHandCircleAndAFullLayoutCountingThemAll) {
    OpenAndStart();
    const std::vector<Circle*> standing = Standing();
    ASSERT_GE(standing.size(), 2u);
    EXPECT_EQ(standing.front()->transform().position().xy(), options().handPoint);
    // The hand circle comes on top of the random layout, so the upper bound is maxBalls plus one.
    // Both parts count towards hpTotal, at the health of level 0.
    EXPECT_LE(standing.size(), 1u + static_cast<size_t>(options().maxBalls));
    EXPECT_EQ(field->hpTotal(), static_cast<double>(standing.size()) * LevelHealth(0));
    EXPECT_EQ(field->hpCurrent(), field->hpTotal());
    EXPECT_EQ(field->levelProgress(), 1.0f);
    EXPECT_TRUE(store().GetBool(GameFieldController::KEY_FIRST_STARTED));
}

TEST_F(LevelFlow, TheLastCircleDestroyedLaysOutTheNextLevelWithinTheSameCall) {
    OpenAndStart();
    std::vector<std::string> events;
    auto levelUps = field->onLevelUp.Subscribe([&](int32_t level) {
        events.push_back("level " + std::to_string(level));
        // At this moment the old circles are already off the list and the new ones are not yet
        // placed, so a subscriber must not expect to find circles here.
        EXPECT_TRUE(field->circlesList().empty());
    });
    auto progress = field->onLevelProgressChanged.Subscribe(
        [&](float p) { events.push_back("progress " + std::to_string(p)); });
    DestroyAllBut(1);
    ASSERT_EQ(field->levelCurrent(), 0);
    // Destroying the other circles has already reported progress, so those entries are dropped to
    // leave the events of the final hit alone.
    events.clear();

    // Far more damage than the circle holds: the surplus must neither push the reported progress
    // below 0 nor eat into the next level's total.
    Standing().front()->GetDamage(1e9);

    // The progress of the cleared level comes first, then the level, then the fresh layout's full health, so
    // the bar starts the new level empty.
    EXPECT_EQ(events, (std::vector<std::string>{"progress " + std::to_string(0.0f), "level 1",
                                                "progress " + std::to_string(1.0f)}));
    EXPECT_EQ(field->levelCurrent(), 1);
    EXPECT_EQ(store().GetInt(GameFieldController::KEY_LEVEL_CURRENT), 1);
    const std::vector<Circle*> standing = Standing();
    ASSERT_GE(standing.size(), static_cast<size_t>(options().minBalls));
    EXPECT_EQ(standing.size(), field->circlesList().size());
    for (const Circle* circle : standing) {
        EXPECT_EQ(circle->healthMax(), LevelHealth(1));
    }
    EXPECT_EQ(field->hpTotal(), static_cast<double>(standing.size()) * LevelHealth(1));
    EXPECT_EQ(field->hpCurrent(), field->hpTotal());
}

TEST_F(LevelFlow, TheLevelAdvancesWhenNoCircleStandsWhateverRestTheRunningTotalKeeps) {
    // The values lie at, below, just above and far above 1, so an advance that waited for the
    // total to fall under some small threshold would fail on at least one of them.
    for (const double leftOver : {0.0, 0.6, 1.0, 1.01, 1e6}) {
        // Each pass expects to go from level 0 to level 1, so the level stored by the previous
        // pass has to be gone first.
        Wipe();
        OpenAndStart();
        // Health the circles don't account for, as a rounded total would leave.
        field->HandleDamage(-leftOver);
        DestroyAllBut(0);
        EXPECT_EQ(field->levelCurrent(), 1) << "left over " << leftOver;
        EXPECT_EQ(field->hpCurrent(), field->hpTotal()) << "the new level starts full";
    }
}

// A level's circles are grown from the base for that level however the level was reached: one level on,
// several skipped at once, or back to an earlier one.
TEST_F(LevelFlow, EveryLevelsCirclesHoldTheHealthGrownFromTheBaseForIt) {
    FieldOptions options;
    options.healthBase = 7;
    // The rules change at steps 3 and 6, and the second one adds a flat amount. From 7 the health
    // goes 9.59 to 10, 13.7 to 14, 19.18 to 19, and then 21.5 to 22 by the flat rule.
    options.rules = {{0, 0.37f, false}, {3, 2.5f, true}, {6, 0.61f, false}};
    store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
    OpenAndStart(options);
    // Starting at level 0, these changes visit levels 1, 2, 7, 8, 4, 0 and 9. Going back down
    // shows that health is grown again from the base, not carried on from the circles of the level
    // before.
    for (const int32_t change : {1, 1, 5, 1, -4, -4, 9}) {
        for (Circle* circle : Standing()) {
            // Switched off without any damage, so circles of the old level can't mix their health
            // into the check after AddLevel.
            circle->sceneObject().SetActive(false);
        }
        field->AddLevel(change);
        const int32_t level = field->levelCurrent();
        ASSERT_FALSE(Standing().empty());
        for (const Circle* circle : Standing()) {
            EXPECT_EQ(circle->healthMax(), LevelHealth(level)) << "level " << level;
        }
    }
}

class LevelFlowAtLargeTotals : public FieldFixture, public testing::WithParamInterface<int32_t> {};

// Doubling from 10: level 47 holds circles near 1.4e15, level 993 near 1e300.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFlowAtLargeTotals, testing::Values(47, 993));

// At level 47 a circle holds 10 × 2^47, about 1.4e15. Ten of them sum to 1.4e16, which is above
// 2^53, where neighbouring doubles are 2 apart, so repeated subtraction can drift by more than 1.
// The advance therefore can't rest on the running total reaching zero.
TEST_P(LevelFlowAtLargeTotals, TheLastCircleEndsTheLevelDespiteTheRoundingOfTheTotals) {
    FieldOptions options;
    options.rules = {{0, 1.0f, false}};
    OpenAndStart(options);
    field->AddLevel(GetParam());
    const int32_t level = field->levelCurrent();
    ASSERT_GT(LevelHealth(level), 1e15);
    const std::vector<Circle*> standing = Standing();
    ASSERT_GE(standing.size(), 2u);
    // Pieces of odd sizes, as balls of many kinds take them, leave the running total's rounding behind.
    for (Circle* circle : standing) {
        // The two hits leave 0.7 × 8/9, about 62 percent, of each circle's health, so none is
        // destroyed yet and the level can't end early.
        circle->GetDamage(circle->healthCurrent() * 0.3);
        circle->GetDamage(circle->healthCurrent() / 9.0);
    }
    for (size_t i = 0; i + 1 < standing.size(); ++i) {
        // Damage equal to the circle's own remaining health destroys it exactly, because a number
        // minus itself is 0 without rounding. The drift is confined to the field's sum.
        standing[i]->GetDamage(standing[i]->healthCurrent());
    }
    // The premise: the running total holds more than the last circle, by far more than 1.
    ASSERT_GT(field->hpCurrent() - standing.back()->healthCurrent(), 1.0);
    // The total still holds more than this circle takes away, so only the absence of standing
    // circles can end the level here.
    standing.back()->GetDamage(standing.back()->healthCurrent());
    EXPECT_EQ(field->levelCurrent(), level + 1);
    EXPECT_FALSE(Standing().empty());
}

TEST_F(LevelFlow, AFieldTooTightForTheLayoutStillGetsOneCircleAndMovesOn) {
    FieldOptions options;
    // An offset this large leaves the layout no room for a circle, which forces the fallback of a
    // single one.
    options.borderOffset = 100.0f;
    OpenAndStart(options);
    // The first start places its hand circle by a separate path, so the test moves to level 1,
    // where the circles come from the layout alone.
    DestroyAllBut(0);
    ASSERT_EQ(field->levelCurrent(), 1);
    const std::vector<Circle*> standing = Standing();
    ASSERT_EQ(standing.size(), 1u) << "a level of no circles could never end";
    EXPECT_EQ(field->hpTotal(), LevelHealth(1));
    standing.front()->GetDamage(standing.front()->healthCurrent());
    EXPECT_EQ(field->levelCurrent(), 2);
}

TEST_F(LevelFlow, ASwitchedOnCircleAnywhereInTheListBlocksTheAdvance) {
    OpenAndStart();
    const std::vector<Circle*> standing = Standing();
    // Everything the level holds is accounted as taken, but circles are still on the field.
    field->HandleDamage(field->hpTotal());
    // First, middle and last position: a check that looked at just one end of the list, or stopped
    // one short, would miss one of these survivors.
    for (const size_t survivor : {size_t{0}, standing.size() / 2, standing.size() - 1}) {
        for (size_t i = 0; i < standing.size(); ++i) {
            standing[i]->sceneObject().SetActive(i == survivor);
        }
        // Zero damage leaves the total as it is and serves only to make the field check for
        // standing circles, since switching a circle off doesn't advance the level by itself.
        field->HandleDamage(0.0);
        EXPECT_EQ(field->levelCurrent(), 0) << "survivor " << survivor;
    }
    // The last pass of the loop left only the back circle on, so this empties the field.
    standing.back()->sceneObject().SetActive(false);
    field->HandleDamage(0.0);
    EXPECT_EQ(field->levelCurrent(), 1);
}

TEST_F(LevelFlow, EveryCollectionOfIncomeIsCounted) {
    Open();
    auto* currencies = harness->scene.CreateObject("currencies")->AddComponent<CurrencyController>();
    harness->Step();
    EXPECT_EQ(field->collectCounter(), 0);
    currencies->income().Add(5.0);
    currencies->CollectIncome();
    // Nothing was added since the first collection, yet this one counts as well: the counter
    // follows collections, not the amount collected.
    currencies->CollectIncome();
    EXPECT_EQ(field->collectCounter(), 2);
}

TEST_F(LevelFlow, APrestigeResetPlaysItsEffectOnceWhereTheFieldSwirls) {
    OpenAndStart();
    // Counts only plays flagged as a reset, because other effects may be recorded in the same
    // list.
    const auto resetPlays = [this] {
        return std::count_if(effects.begin(), effects.end(),
                             [](const EffectPlay& play) { return play.isReset; });
    };
    field->ResetPlay();
    // A second unlock while the swirl runs starts no reset, so no second effect either.
    harness->Step(60);
    field->ResetPlay();
    ASSERT_EQ(resetPlays(), 1);
    EXPECT_EQ(effects.back().pos, options().resetRotator);
    ASSERT_GT(harness->StepUntil([this] { return !field->isResetInProgress(); }), 0);
    EXPECT_EQ(field->levelCurrent(), 1);
    EXPECT_EQ(resetPlays(), 1) << "nothing plays as the reset ends";

    field->ResetPlay();
    EXPECT_EQ(resetPlays(), 2) << "the next reset plays it again";
}

class LevelSaving : public FieldFixture {};

TEST_F(LevelSaving, QuittingWithThreeStandingRestoresThemOnceThenAFreshLayoutFollows) {
    OpenAndStart();
    DestroyAllBut(3);
    struct Saved {
        Vector2 pos;
        double health;
    };
    std::vector<Saved> saved;
    double sum = 0.0;
    for (Circle* circle : Standing()) {
        // Thirds have no short decimal form, so the 15-digit text is what comes back.
        circle->GetDamage(10.0 / 3.0 + static_cast<double>(saved.size()));
        saved.push_back({circle->transform().position().xy(), circle->healthCurrent()});
        sum += circle->healthCurrent();
    }
    // The total belongs to the full layout, not to the three survivors. It has to be saved on its
    // own, or the restored bar would read full.
    const double total = field->hpTotal();
    Close(true);

    Open();
    std::vector<float> progress;
    // Subscribed before the first step, because restoring reports the progress during that step,
    // and exactly once.
    auto subscription = field->onLevelProgressChanged.Subscribe([&](float p) { progress.push_back(p); });
    harness->Step();
    const std::vector<Circle*> restored = Standing();
    ASSERT_EQ(restored.size(), saved.size());
    double restoredSum = 0.0;
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(restored[i]->transform().position().xy(), saved[i].pos) << "circle " << i;
        // Compared as text, since a health that went through 15 digits may differ from the
        // original in its last bits. The sums below are compared with a tolerance for the same
        // reason.
        EXPECT_EQ(DoubleText::Format(restored[i]->healthCurrent()), DoubleText::Format(saved[i].health));
        EXPECT_EQ(restored[i]->healthMax(), LevelHealth(0));
        restoredSum += restored[i]->healthCurrent();
    }
    EXPECT_EQ(field->hpTotal(), total);
    EXPECT_EQ(field->hpCurrent(), restoredSum);
    EXPECT_EQ(progress, std::vector<float>{static_cast<float>(restoredSum / total)});
    EXPECT_NEAR(restoredSum, sum, 1e-12);
    Close(false);

    // The load used the saved layout up, and this run ended without saving.
    Open();
    // The restored run's entry has to go, so that the empty list at the end proves a fresh layout
    // reports no progress at the start.
    progress.clear();
    auto again = field->onLevelProgressChanged.Subscribe([&](float p) { progress.push_back(p); });
    harness->Step();
    const std::vector<Circle*> fresh = Standing();
    EXPECT_GE(fresh.size(), static_cast<size_t>(options().minBalls));
    EXPECT_EQ(field->hpTotal(), static_cast<double>(fresh.size()) * LevelHealth(0));
    EXPECT_TRUE(progress.empty());
}

TEST_F(LevelSaving, AnUnreadableHealthTextRestoresThatCircleWithOne) {
    using CircleData = GameFieldController::CircleData;
    // Marks the first start as done, so the field takes up the saved circles instead of placing
    // the hand circle.
    store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
    // The first position has a depth of 5, which the restored circle doesn't keep: it stands at z
    // 0.
    store().SaveArray(std::vector<CircleData>{{{1.0f, 2.0f, 5.0f}, "7.25"}, {{-1.0f, 2.0f, 0.0f}, "seven"}},
                      GameFieldController::KEY_LEVEL_CIRCLES);
    store().Save(30.0, GameFieldController::KEY_SAVE_HPTOTAL);
    DataManager::Dispose();

    OpenAndStart();
    const std::vector<Circle*> restored = Standing();
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0]->transform().position(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(restored[0]->healthCurrent(), 7.25);
    EXPECT_EQ(restored[1]->healthCurrent(), 1.0);
    // 7.25 plus the 1 that replaces the unreadable text. The current total is summed from the
    // restored circles, while hpTotal is taken from its own key.
    EXPECT_EQ(field->hpCurrent(), 8.25);
    EXPECT_EQ(field->hpTotal(), 30.0);
    EXPECT_TRUE(store().LoadArray<CircleData>(GameFieldController::KEY_LEVEL_CIRCLES).empty());
}

}  // namespace
}  // namespace orb::test
