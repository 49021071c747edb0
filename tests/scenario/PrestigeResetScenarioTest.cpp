#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat/BallView.h"
#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/TouchUpgradeable.h"
#include "field/GameFieldController.h"
#include "scenario/GameSceneFixture.h"

namespace orb::test {
namespace {

// The real game with a few ball types and the tap levelled, credits and income waiting, a booster running
// and a bought multiplier; then the prestige ball is unlocked.
class PrestigeReset : public GameSceneFixture {
  protected:
    void Play() {
        Open();
        Step(2);
        BallsController& balls = *BallsController::instance();
        balls.normalBalls().at(0)->Upgrade(4);
        balls.normalBalls().at(1)->Upgrade(2);
        InputController::instance()->touchStats()->Upgrade(3);
        balls.speedBooster()->AddTime(600);
        balls.multiplierGlobal()->UpgradeBy(2);
        CurrencyController& currencies = *CurrencyController::instance();
        currencies.credits().Add(5.0e6);
        currencies.income().Add(1234.0);
        currencies.SaveCurrency();
        Step(10);
    }
    static BallUpgradeable* Prestige() {
        for (BallUpgradeable* ball : BallsController::instance()->balls()) {
            if (ball->isPrestige()) {
                return ball;
            }
        }
        return nullptr;
    }
    // Starts the next run of the game and notes the income at the moment any reset it completes ends.
    void Restart() {
        Close(false);
        Open();
        incomeAtResetEnd.reset();
        _resetEnd = GameFieldController::instance()->onReset.Subscribe([this](bool running) {
            if (!running) {
                incomeAtResetEnd = CurrencyController::instance()->income().count();
            }
        });
        Step(3);
    }
    // After the reset: level 1 afresh, nothing to spend, only the prestige ball and what gems and videos
    // bought are left.
    void ExpectAfterTheReset() const {
        GameFieldController& field = *GameFieldController::instance();
        EXPECT_EQ(field.levelCurrent(), 1);
        EXPECT_FALSE(field.isResetInProgress());
        EXPECT_FALSE(field.isNoCircles());
        CurrencyController& currencies = *CurrencyController::instance();
        EXPECT_EQ(currencies.credits().count(), 0.0);
        EXPECT_FALSE(currencies.isCollectLocked());
        BallsController& balls = *BallsController::instance();
        for (BallUpgradeable* ball : balls.normalBalls()) {
            EXPECT_EQ(ball->level(), 0) << ball->name();
            EXPECT_EQ(ball->spinCount(), 0) << ball->name();
        }
        for (BallView* view : balls.ballViews()) {
            EXPECT_FALSE(view->sceneObject().activeInHierarchy());
        }
        ASSERT_NE(Prestige(), nullptr);
        EXPECT_EQ(Prestige()->level(), 1);
        EXPECT_EQ(InputController::instance()->touchStats()->level(), 0);
        EXPECT_TRUE(balls.speedBooster()->isActiveNow());
        EXPECT_EQ(balls.multiplierGlobal()->value(), 2);
    }

    std::optional<double> incomeAtResetEnd;

  private:
    Subscription _resetEnd;
};

TEST_F(PrestigeReset, TheFieldSwirlsAwayForFiveSecondsAndPlayStartsAgainAtLevelOne) {
    Play();
    GameFieldController& field = *GameFieldController::instance();
    std::vector<bool> resets;
    double incomeAtEnd = -1.0;
    auto onReset = field.onReset.Subscribe([&](bool running) {
        resets.push_back(running);
        incomeAtEnd = CurrencyController::instance()->income().count();
    });
    SceneObject* rotator = scene->Find("ResetRotator");
    ASSERT_NE(rotator, nullptr);

    Prestige()->Upgrade(1);
    EXPECT_TRUE(field.isResetInProgress());
    EXPECT_EQ(resets, std::vector<bool>{true});
    EXPECT_EQ(CurrencyController::instance()->credits().count(), 0.0);
    // Nothing collected in the swirl survives it, and a second prestige unlock doesn't start another.
    EXPECT_FALSE(CurrencyController::instance()->CollectIncome());
    field.ResetPlay();

    StepSeconds(2.5);
    EXPECT_NEAR(rotator->transform().localRotation(), -75.0f, 0.6f);
    EXPECT_NEAR(rotator->transform().localScale().x, 0.5f, 0.01f);
    EXPECT_TRUE(field.isResetInProgress());

    StepSeconds(2.6);
    EXPECT_EQ(resets, (std::vector<bool>{true, false}));
    EXPECT_EQ(incomeAtEnd, 0.0);
    EXPECT_EQ(rotator->transform().localScale().x, 1.0f);
    EXPECT_NEAR(rotator->transform().localRotation(), -150.0f, 0.6f);
    EXPECT_EQ(rotator->transform().childCount(), 0);
    ExpectAfterTheReset();

    // And it is what the next start finds, with nothing left to complete.
    Restart();
    ExpectAfterTheReset();
    EXPECT_FALSE(incomeAtResetEnd.has_value());
}

class KilledDuringTheReset : public PrestigeReset, public testing::WithParamInterface<double> {};

TEST_P(KilledDuringTheReset, TheNextStartIsAfterTheResetNeverBetween) {
    Play();
    Prestige()->Upgrade(1);
    StepSeconds(GetParam());

    Restart();
    ExpectAfterTheReset();
    ASSERT_TRUE(incomeAtResetEnd.has_value());
    EXPECT_EQ(*incomeAtResetEnd, 0.0);
    Restart();
    ExpectAfterTheReset();
}

// Right away, mid-swirl, and in the frame of cleaning up after five seconds.
INSTANTIATE_TEST_SUITE_P(Moments, KilledDuringTheReset, testing::Values(0.0, 2.5, 5.0), [](const auto& info) {
    return "After" + std::to_string(static_cast<int>(info.param * 10)) + "Tenths";
});

TEST_F(PrestigeReset, APauseDuringTheSwirlSavesNoShrunkLayout) {
    Play();
    Prestige()->Upgrade(1);
    StepSeconds(1.0);
    scene->SendApplicationPause(true);
    Restart();
    ExpectAfterTheReset();
}

}  // namespace
}  // namespace orb::test
