#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/BallView.h"
#include "combat/BallsController.h"
#include "economy/CurrencyController.h"
#include "economy/GameContent.h"
#include "economy/StoredValues.h"
#include "field/FieldFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "scene/BallViewTemplate.h"

namespace orb::test {
namespace {

// Every normal ball of the game's content on a real walled field, for a simulated minute.
class BallsOnField : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        GameContent::instance().Dispose();
    }
    void TearDown() override {
        FieldFixture::TearDown();
        _templates.clear();
        GameContent::instance().Dispose();
    }

    LogCapture log;
    std::vector<std::unique_ptr<BallViewTemplate>> _templates;
};

TEST_F(BallsOnField, BallsStayInsideTheWallsAtTheirSpeedAndTheirHitsBecomeIncome) {
    const std::vector<BallUpgradeable*> normal =
        GameContent::instance().LoadAll(GameContent::FOLDER_NORMAL_BALLS);
    for (const BallUpgradeable* ball : normal) {
        StoredValues::SetInt(ball->name() + "_level", 1);
    }
    FieldOptions spacing;
    spacing.circleOffset = 1.2f;  // as the game's field is laid out, with room for a ball between circles
    Open(spacing);
    Scene& scene = harness->scene;
    auto* currencies = scene.CreateObject("CurrencyController")->AddComponent<CurrencyController>();
    auto* balls = scene.CreateObject("BallsController")->AddComponent<BallsController>();
    _templates = BallViewTemplate::ForBalls(GameContent::instance().LoadAll(GameContent::FOLDER_BALLS));

    harness->Step(60 * 60);

    const std::vector<BallView*> views = balls->ballViews();
    ASSERT_EQ(views.size(), normal.size());
    const FieldOptions& bounds = options();
    for (BallView* view : views) {
        const Vector2 p = view->transform().position().xy();
        EXPECT_GT(p.x, bounds.bottomLeft.x) << view->ballAssigned()->name();
        EXPECT_LT(p.x, bounds.topRight.x) << view->ballAssigned()->name();
        EXPECT_GT(p.y, bounds.bottomLeft.y) << view->ballAssigned()->name();
        EXPECT_LT(p.y, bounds.topRight.y) << view->ballAssigned()->name();
        // Pushes off a wall may briefly add to the speed; the next contact takes it back into the band.
        const float ratio = view->rb()->velocity().magnitude() / view->speedCurrent();
        EXPECT_GT(ratio, 0.75f) << view->ballAssigned()->name();
        EXPECT_LT(ratio, 1.6f) << view->ballAssigned()->name();
    }
    EXPECT_GT(field->levelCurrent(), 1) << "the balls clear levels on their own";
    EXPECT_GT(currencies->income().count(), 0.0);
    // A ball may now and then be wedged by a fresh layout; the stuck check frees it, but it stays rare.
    EXPECT_LT(log.Count("Unstuck ball!"), static_cast<int>(views.size()));
}

}  // namespace
}  // namespace orb::test
