#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/BallView.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/StoredValues.h"
#include "economy/TouchUpgradeable.h"
#include "field/FieldFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "scene/BallViewTemplate.h"

namespace orb::test {
namespace {

// The blow that kills a level's last circle lays out the next level; its splash must stay on the level it
// was dealt on.
class KillingBlow : public FieldFixture {
  protected:
    // A field whose next level is laid out right around the last circle, which stands at the origin.
    Circle* LastCircle() {
        FieldOptions options;
        options.handPoint = {0.0f, 0.0f};
        OpenAndStart(options);
        DestroyAllBut(1);
        std::vector<Circle*> standing = Standing();
        EXPECT_EQ(standing.size(), 1u);
        return standing.front();
    }
    // Every circle of the level after the kill is untouched.
    void ExpectNextLevelUntouched() {
        ASSERT_EQ(field->levelCurrent(), 1);
        const std::vector<Circle*> standing = Standing();
        ASSERT_GE(standing.size(), static_cast<size_t>(options().minBalls));
        for (const Circle* circle : standing) {
            EXPECT_EQ(circle->healthCurrent(), circle->healthMax())
                << "a circle of the new level at " << circle->transform().position().x << ", "
                << circle->transform().position().y << " was hit";
        }
        EXPECT_EQ(field->hpCurrent(), field->hpTotal());
    }
};

TEST_F(KillingBlow, AnAreaTapsSplashNeverTouchesTheNextLevel) {
    Circle* last = LastCircle();
    InputControllerSettings settings;
    settings.touch.damageBase = 1000000;
    auto* input = harness->scene.CreateObject("Input")->AddComponent<InputController>(settings);
    harness->Step();
    input->touchStats()->boosterSize()->RenewTime(60);

    input->TapAOE(last, true);

    ExpectNextLevelUntouched();
}

TEST_F(KillingBlow, APrestigeBallsSplashNeverTouchesTheNextLevel) {
    Circle* last = LastCircle();
    BallTypeSettings type;
    type.name = "Crown";
    type.face = "o";
    type.isPrestige = true;
    type.damageBase = 1e6;
    type.damageGrowRules = {{0, 1.0f, true}};
    StoredValues::SetInt(type.name + "_level", 1);
    auto ball = std::make_unique<BallUpgradeable>(type);
    ball->Load();
    BallViewTemplate recipe(ball->settings());
    SceneObject* object = harness->scene.Instantiate(recipe);
    auto* view = object->GetComponent<BallView>();
    view->Init(*ball);
    ASSERT_TRUE(view->isAoeDamage());

    Collision2D contact;
    contact.collider = last->sceneObject().GetComponent<CircleCollider2D>();
    contact.velocity = {-10.0f, 0.5f};
    contact.points[0] = {0.0f, 0.0f};
    contact.pointCount = 1;
    view->OnCollisionEnter2D(contact);

    ExpectNextLevelUntouched();
    harness.reset();
}

}  // namespace
}  // namespace orb::test
