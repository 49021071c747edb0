#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "economy/StoredValues.h"
#include "economy/TouchUpgradeable.h"
#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "scenario/GameSceneFixture.h"
#include "tools/Autoplayer.h"
#include "tools/PlayRules.h"

namespace orb::test {
namespace {

// Looks at each frame after the game has handled it.
class FrameWatcher : public Component {
  public:
    std::function<void()> onUpdate;

  protected:
    void Update() override { onUpdate(); }
};

class AutoplayerPlay : public GameSceneFixture {
  protected:
    FrameWatcher& Watch() { return *scene->CreateObject("Watcher")->AddComponent<FrameWatcher>(); }
};

TEST_F(AutoplayerPlay, TapsCollectsAndBuysAsAPersonWouldWithinTheRulesOfTheButtons) {
    LogCapture log;
    AppOptions options = Autoplay();
    // The player's finger alone, without the videos of the boosters in front of the field.
    options.autoplayBoosters = false;
    Open(options);
    GameFieldController& field = *GameFieldController::instance();
    CurrencyController& currencies = *CurrencyController::instance();
    InputController& input = *InputController::instance();
    const SlotsController& slots = *SlotsController::instance();

    // Touches: each one that lands is on a circle and hits it in the frame it lands.
    int taps = 0;
    int landedOnCircle = 0;
    int hitAtOnce = 0;
    int rested = 0;
    std::map<int64_t, int> stationaryFrames;
    int32_t levelSeen = field.levelCurrent();
    Watch().onUpdate = [&] {
        const bool levelChanged = field.levelCurrent() != levelSeen;
        levelSeen = field.levelCurrent();
        for (const Touch& touch : Input::touches()) {
            if (touch.phase == TouchPhase::Began) {
                ++taps;
                stationaryFrames[touch.fingerId] = 0;
                SceneObject* under = input.GetTouchedObjectOfTag(InputController::kCircleTag, touch.position);
                // A killing tap may have cleared the level and laid out fresh circles under the finger.
                if (under && !levelChanged) {
                    ++landedOnCircle;
                    hitAtOnce += under->GetComponent<Circle>()->isTapCooldown() ? 1 : 0;
                }
            } else if (touch.phase == TouchPhase::Stationary) {
                rested += ++stationaryFrames[touch.fingerId] == 12 ? 1 : 0;
            }
        }
    };

    // Collections: only once the button is lit again, and only with income to collect.
    std::vector<double> collectedAt;
    double incomeBefore = 0.0;
    double incomeNow = currencies.income().count();
    bool collectedNothing = false;
    const Subscription incomeChanged = currencies.income().onChanged.Subscribe([&](double value) {
        incomeBefore = incomeNow;
        incomeNow = value;
    });
    const Subscription collected = currencies.onIncomeCollected.Subscribe([&] {
        collectedAt.push_back(scene->clock().time());
        collectedNothing = collectedNothing || !(incomeBefore > 0.0);
    });

    // Purchases: a new type only from its required level, the tap only after the first spins of the game.
    std::vector<Subscription> upgrades;
    std::vector<std::string> unlockedTooEarly;
    for (BallUpgradeable* ball : BallsController::instance()->balls()) {
        upgrades.push_back(ball->onUpgraded.Subscribe([&, ball] {
            if (ball->level() == 1 && field.levelCurrent() < ball->requiredLevel()) {
                unlockedTooEarly.push_back(ball->name());
            }
        }));
    }
    TouchUpgradeable& touch = *input.touchStats();
    int32_t tapLevel = touch.level();
    int tapBoughtWhileLocked = 0;
    upgrades.push_back(touch.onStatsChanged.Subscribe([&] {
        if (touch.level() > tapLevel && slots.tutorialCounter() <= PlayRules::kTapLockedSpins) {
            ++tapBoughtWhileLocked;
        }
        tapLevel = touch.level();
    }));

    constexpr double kSeconds = 180.0;
    StepSeconds(kSeconds);

    const double tapsPerSecond = taps / kSeconds;
    EXPECT_GT(tapsPerSecond, 1.5);
    EXPECT_LT(tapsPerSecond, 5.0);
    EXPECT_GT(landedOnCircle, taps * 8 / 10);
    EXPECT_EQ(hitAtOnce, landedOnCircle) << "a landing finger hits in the frame it lands";
    EXPECT_GT(rested, taps / 10) << "some touches rest on the circle past its cooldown";
    EXPECT_GT(touch.level(), 0);

    ASSERT_GT(collectedAt.size(), 20u);
    EXPECT_GE(collectedAt.front(), PlayRules::kCollectGreySeconds);
    for (size_t i = 1; i < collectedAt.size(); ++i) {
        EXPECT_GE(collectedAt[i] - collectedAt[i - 1], PlayRules::kCollectGreySeconds - 1e-6) << i;
    }
    EXPECT_FALSE(collectedNothing);

    EXPECT_EQ(unlockedTooEarly, std::vector<std::string>{});
    EXPECT_EQ(tapBoughtWhileLocked, 0);
    EXPECT_EQ(log.Count("Not enough credits"), 0) << "the player never presses a button that is not lit";
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 0);
}

TEST_F(AutoplayerPlay, UnlocksANewTypeAsSoonAsItsLevelAllowsIt) {
    // A returning player with plenty of credits, one level short of the third type.
    ASSERT_TRUE(DataManager::instance().Save(100000.0, CurrencyController::KEY_CREDITS));
    StoredValues::SetInt(GameFieldController::KEY_LEVEL_CURRENT, 3);
    // No booster video, which the player would sit out, in front of the moment.
    AppOptions options = Autoplay();
    options.autoplayBoosters = false;
    Open(options);
    const BallsController& balls = *BallsController::instance();
    BallUpgradeable& third = *balls.GetBall(2);
    ASSERT_EQ(third.requiredLevel(), 4);
    ASSERT_LT(third.spinPrice(), 100000.0);

    StepSeconds(0.5);
    EXPECT_GT(balls.GetBall(0)->level(), 0);
    EXPECT_GT(balls.GetBall(1)->level(), 0);
    EXPECT_EQ(third.level(), 0) << "affordable, but the field is below its level";

    GameFieldController& field = *GameFieldController::instance();
    int frames = 0;
    for (; frames < 120 * kFramesPerSecond && field.levelCurrent() < 4; ++frames) {
        Step();
    }
    ASSERT_GE(field.levelCurrent(), 4);
    int wait = 0;
    for (; wait < kFramesPerSecond && third.level() == 0; ++wait) {
        Step();
    }
    EXPECT_GT(third.level(), 0);
    // The player lets go of a button it holds at its next look, looks again at most a purchase interval
    // later, turns the wheel until the row shows (a notch a frame) and clicks.
    const double reach =
        AutoplayerSettings{}.spinInterval + Autoplayer::kLookAgainSeconds + Autoplayer::kPressSeconds;
    constexpr int kWheelNotches = 4;
    EXPECT_LE(wait, static_cast<int>(reach * kFramesPerSecond) + kWheelNotches + 1)
        << "frames from reaching its level to unlocking it";
}

// Upgrading saves, so the probe ball gets a data folder of its own.
using AutoplayerDps = SaveStoreFixture;

TEST_F(AutoplayerDps, MatchesTheGamesOwnMeasureAtEveryLevel) {
    BallTypeSettings settings;
    settings.name = "Probe";
    settings.damageBase = 6.0;
    settings.speed = 10.5f;
    settings.damageGrowRules = {{0, 3.0f, true}, {10, 0.1f, false}};
    for (const bool prestige : {false, true}) {
        settings.isPrestige = prestige;
        BallUpgradeable ball(settings);
        for (int32_t level = 0; level <= 30; ++level) {
            EXPECT_DOUBLE_EQ(Autoplayer::BallDpsAt(ball, level), ball.dps()) << level;
            ball.Upgrade(1);
        }
    }
}

}  // namespace
}  // namespace orb::test
