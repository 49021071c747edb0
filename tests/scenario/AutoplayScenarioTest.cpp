#include <gtest/gtest.h>

#include <vector>

#include "combat/BallView.h"
#include "combat/BallsController.h"
#include "economy/CurrencyController.h"
#include "field/GameFieldController.h"
#include "field/WallGenerator.h"
#include "scenario/GameSceneFixture.h"
#include "tools/Autoplayer.h"

namespace orb::test {
namespace {

// The field's own accounting of the damage its circles took: each level's laid-out health minus what stands,
// summed over the levels. It is kept apart from the income, which the balls controller pays from the same
// hits, so the two can be compared.
class FieldDamageMeter {
  public:
    explicit FieldDamageMeter(GameFieldController& field) : _field(field) {
        _levelDamage = field.hpTotal() - field.hpCurrent();
        _levelStart = _levelDamage;
        _progress = field.onLevelProgressChanged.Subscribe(
            [this](float) { _levelDamage = _field.hpTotal() - _field.hpCurrent(); });
        // The level's totals are already emptied when this is raised; its last progress event had them.
        _levelUp = field.onLevelUp.Subscribe([this](int32_t) {
            _done += _levelDamage - _levelStart;
            _levelDamage = 0.0;
            _levelStart = 0.0;
        });
    }
    double damage() const { return _done + _levelDamage - _levelStart; }

  private:
    GameFieldController& _field;
    double _done = 0.0;
    double _levelDamage = 0.0;
    double _levelStart = 0.0;
    Subscription _progress;
    Subscription _levelUp;
};

class AutoplayScenario : public GameSceneFixture {};

TEST_F(AutoplayScenario, TenMinutesClimbLevelsKeepBallsInsideAndPayEveryPointOfDamageAsIncome) {
    LogCapture log;
    AppOptions options = Autoplay();
    // The income booster would change what a point of damage pays.
    options.autoplayBoosters = false;
    Open(options);
    GameFieldController& field = *GameFieldController::instance();
    CurrencyController& currencies = *CurrencyController::instance();
    const BallsController& balls = *BallsController::instance();
    const WallGenerator& walls = *scene->FindObjectOfType<WallGenerator>();
    FieldDamageMeter damage(field);
    double paid = 0.0;
    double incomeSeen = currencies.income().count();
    const Subscription incomeChanged = currencies.income().onChanged.Subscribe([&](double value) {
        paid += value > incomeSeen ? value - incomeSeen : 0.0;
        incomeSeen = value;
    });

    std::vector<int32_t> levelByMinute{field.levelCurrent()};
    int outside = 0;
    for (int frame = 1; frame <= 10 * 60 * kFramesPerSecond; ++frame) {
        Step();
        if (frame % 3 == 0) {
            for (const BallView* view : balls.ballViews()) {
                if (!view->sceneObject().activeInHierarchy()) {
                    continue;
                }
                const Vector2 p = view->transform().position().xy();
                const bool inside = p.x > walls.minmin().x && p.x < walls.maxmax().x &&
                                    p.y > walls.minmin().y && p.y < walls.maxmax().y;
                if (!inside && outside++ == 0) {
                    ADD_FAILURE() << view->ballAssigned()->name() << " left the field at frame " << frame
                                  << ": (" << p.x << ", " << p.y << ")";
                }
            }
        }
        if (frame % (60 * kFramesPerSecond) == 0) {
            levelByMinute.push_back(field.levelCurrent());
        }
    }

    EXPECT_EQ(outside, 0);
    for (size_t minute = 2; minute < levelByMinute.size(); minute += 2) {
        EXPECT_GT(levelByMinute[minute], levelByMinute[minute - 2]) << "no level gained by minute " << minute;
    }
    EXPECT_GE(field.levelCurrent(), 10);
    const auto* player = scene->FindObjectOfType<Autoplayer>();
    EXPECT_GE(player->collections(), 100) << "a collection every few seconds";
    EXPECT_GT(player->spins(), 20);

    // No booster runs (the UTC clock stands still and none was started), so only the global multiplier
    // counts.
    ASSERT_FALSE(balls.incomeBooster()->isActiveNow());
    const int32_t multiplier = balls.multiplierGlobal()->value();
    const double factor = multiplier == 0 ? 1.0 : static_cast<double>(multiplier);
    ASSERT_GT(damage.damage(), 0.0);
    EXPECT_NEAR(paid, damage.damage() * factor, damage.damage() * 1e-9);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 0);
}

}  // namespace
}  // namespace orb::test
