#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/TouchUpgradeable.h"
#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "scenario/GameSceneFixture.h"

namespace orb::test {
namespace {

struct StandingCircle {
    Vector3 position;
    double health = 0.0;
    bool operator==(const StandingCircle&) const = default;
};

// Everything a player would notice missing after coming back.
struct Standing {
    int32_t level = 0;
    double credits = 0.0;
    double income = 0.0;
    std::vector<StandingCircle> circles;
    std::vector<int32_t> ballLevels;
    int32_t tapLevel = 0;
    // Ticks of every booster's remaining time, ball boosters first, then the tap's, then the global ones.
    std::vector<int64_t> boosterTicks;
};

void AddBoosters(std::vector<int64_t>& ticks, const UpgradeableBase& upgradeable) {
    for (const TimeBonus* booster :
         {upgradeable.boosterSpeed(), upgradeable.boosterSize(), upgradeable.boosterPower()}) {
        ticks.push_back(booster->timeRemainig().ticks());
    }
}

Standing Read() {
    Standing standing;
    const GameFieldController& field = *GameFieldController::instance();
    const CurrencyController& currencies = *CurrencyController::instance();
    const BallsController& balls = *BallsController::instance();
    const TouchUpgradeable& touch = *InputController::instance()->touchStats();
    standing.level = field.levelCurrent();
    standing.credits = currencies.credits().count();
    standing.income = currencies.income().count();
    for (const Ref<SceneObject>& object : field.circlesList()) {
        if (object && object->activeSelf()) {
            standing.circles.push_back(
                {object->transform().position(), object->GetComponent<Circle>()->healthCurrent()});
        }
    }
    for (const BallUpgradeable* ball : balls.balls()) {
        standing.ballLevels.push_back(ball->level());
        AddBoosters(standing.boosterTicks, *ball);
    }
    standing.tapLevel = touch.level();
    AddBoosters(standing.boosterTicks, touch);
    for (const TimeBonus* booster : {balls.touchBooster(), balls.speedBooster(), balls.incomeBooster()}) {
        standing.boosterTicks.push_back(booster->timeRemainig().ticks());
    }
    return standing;
}

class SaveRestoreScenario : public GameSceneFixture {};

TEST_F(SaveRestoreScenario, QuittingMidLevelAndStartingAgainRestoresTheFieldTheMoneyTheLevelsAndTheBoosters) {
    LogCapture log;
    Open(Autoplay());
    StepSeconds(100.0);
    // Mid-level: some circles have fallen, several still stand.
    const auto midLevel = [] {
        const auto& placed = GameFieldController::instance()->circlesList();
        size_t standing = 0;
        for (const Ref<SceneObject>& object : placed) {
            standing += object && object->activeSelf() ? 1 : 0;
        }
        return standing >= 5 && standing < placed.size();
    };
    for (int frame = 0; frame < 30 * kFramesPerSecond && !midLevel(); ++frame) {
        Step();
    }
    BallsController& balls = *BallsController::instance();
    ASSERT_GT(balls.GetBall(1)->level(), 0) << "two ball types are playing";
    // Boosters of different lengths, some started a while ago, so their remaining times differ.
    balls.GetBall(0)->AddPower();
    balls.speedBooster()->RenewTime(90);
    _clock.Advance(7.0);
    balls.GetBall(1)->AddSpeed();
    balls.incomeBooster()->RenewTime(30);
    _clock.Advance(3.0);
    Step(5);
    // Income waiting to be collected, so its save is tested too: the player may just have collected it.
    for (int frame = 0;
         frame < 2 * kFramesPerSecond && !(CurrencyController::instance()->income().count() > 0.0); ++frame) {
        Step();
    }
    const Standing before = Read();
    const GameFieldController& field = *GameFieldController::instance();
    ASSERT_GE(before.circles.size(), 5u);
    ASSERT_LT(before.circles.size(), field.circlesList().size()) << "some circles of the level have fallen";
    ASSERT_GT(before.income, 0.0);
    Close(true);

    // A later start of the game: a new scene and a new process's caches on the same files.
    GameContent::instance().Dispose();
    ASSERT_FALSE(GameContent::instance().Load().has_value());
    Open();
    Step();
    const Standing after = Read();

    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.credits, before.credits);
    EXPECT_EQ(after.income, before.income);
    EXPECT_EQ(after.circles, before.circles);
    EXPECT_EQ(after.ballLevels, before.ballLevels);
    EXPECT_EQ(after.tapLevel, before.tapLevel);
    EXPECT_EQ(after.boosterTicks, before.boosterTicks);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 0);
}

}  // namespace
}  // namespace orb::test
