/*
 * Checks how a circle on a running field reacts to damage and taps: what it tells the field and
 * income, which effects it plays, and how its label, colour and scale follow. The tests take a
 * circle from the field, call its damage methods directly and pass time by stepping the harness at
 * 60 frames a second. A hit changes the health at once, but the text and the wear wait for the
 * scene's draw event. Killing the last circle lays out the next level, so pointers and positions
 * have to be read before a kill and used with care after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/BallsController.h"
#include "economy/CurrencyController.h"
#include "field/FieldFixture.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace orb::test {
namespace {

// A field of three circles of 10 health, started, with no first-start circle.
class CircleOnField : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        // Has to be stored before OpenAndStart steps the field, or the start would count as the
        // first one and the field wouldn't hold its three circles.
        store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
        FieldOptions options;
        options.minBalls = 3;
        options.maxBalls = 3;
        OpenAndStart(options);
        ASSERT_EQ(Standing().size(), 3u);
    }
    // Looks the list up anew on each call, so after a kill it gives the next circle still
    // standing. At least one must stand, since front() of an empty vector is undefined.
    Circle* First() const { return Standing().front(); }
    Vector3 Scale(const Circle* c) const { return c->transform().localScale(); }
};

TEST_F(CircleOnField, HandsOnlyWhatItLostToTheLevelAndBackToTheHitterWhoPaysIt) {
    // Added after the start, so the balls controller never spawns balls that would hit circles.
    harness->scene.CreateObject("currencies")->AddComponent<CurrencyController>();
    harness->scene.CreateObject("balls")->AddComponent<BallsController>();
    Currency& income = CurrencyController::instance()->income();
    std::vector<std::string> order;
    double incomeBefore = income.count();
    // No case takes -1, so an income event that never comes can't pass for a payment.
    double paid = -1.0;
    auto incomeChanged = income.onChanged.Subscribe([&](double now) {
        order.push_back("income");
        paid = now - incomeBefore;
    });
    auto progress = field->onLevelProgressChanged.Subscribe([&](float) { order.push_back("level"); });

    struct Case {
        const char* what;
        double health;
        double damage;
        double taken;
    };
    // Two cases, the overkill and the one with nothing left, switch their circle off. The third
    // circle stays up, so the level isn't cleared and hpCurrent falls by the damage taken alone.
    for (const Case c : {Case{"part of the health", 10.0, 3.0, 3.0}, Case{"overkill", 10.0, 15.0, 10.0},
                         Case{"negative", 10.0, -2.0, 0.0}, Case{"nothing left to take", 0.0, 5.0, 0.0}}) {
        Circle* circle = First();
        // Full health goes first, as SetHealth sets the current health too and would undo the next
        // line.
        circle->SetHealth(10.0);
        circle->SetHealthCurrent(c.health);
        order.clear();
        incomeBefore = income.count();
        const double levelBefore = field->hpCurrent();

        // GetDamage runs first, as the argument, and returns what was really taken: 15 against a
        // health of 10 gives 10, which PayFor passes on to income. So the level hears of the hit
        // before income does.
        BallsController::PayFor(circle->GetDamage(c.damage));

        // Both events are expected even when nothing was taken, as with a damage of -2.
        EXPECT_EQ(order, (std::vector<std::string>{"level", "income"})) << c.what;
        EXPECT_EQ(paid, c.taken) << c.what;
        EXPECT_EQ(levelBefore - field->hpCurrent(), c.taken) << c.what;
        EXPECT_EQ(circle->healthCurrent(), c.health - c.taken) << c.what;
        EXPECT_EQ(circle->sceneObject().activeSelf(), c.health - c.taken > 0.0) << c.what;
    }
}

TEST_F(CircleOnField, AKillingTapPlaysTheDestroyEffectThenTheTapEffectThereAndStartsNoCooldown) {
    Circle* tapped = First();
    const Vector2 hitAt = tapped->transform().position().xy();
    tapped->TapDamage(1.0);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FALSE(effects[0].isDestroy);
    EXPECT_EQ(effects[0].pos, hitAt);
    EXPECT_TRUE(tapped->isTapCooldown());

    DestroyAllBut(1);
    // Drops whatever the kills above have recorded, so that the counts below belong to the last
    // tap.
    effects.clear();
    // This is the circle tapped above, still in its cooldown, so a plain TapDamage would be
    // ignored.
    Circle* last = First();
    const Vector2 lastAt = last->transform().position().xy();
    // The kill clears the level, and the next layout may take this very circle from the pool again.
    last->TapDamageForce(1e9);

    ASSERT_EQ(effects.size(), 2u);
    EXPECT_TRUE(effects[0].isDestroy);
    EXPECT_FALSE(effects[1].isDestroy);
    EXPECT_EQ(effects[0].pos, lastAt);
    EXPECT_EQ(effects[1].pos, lastAt);
    EXPECT_EQ(field->levelCurrent(), 1);
    // If the pool handed the killed circle out again, it must not bring a cooldown with it.
    for (const Circle* circle : Standing()) {
        EXPECT_FALSE(circle->isTapCooldown());
    }
}

TEST_F(CircleOnField, ATapWithinTheCooldownDoesNothingAndAForcedOneRestartsIt) {
    Circle* circle = First();
    circle->TapDamage(1.0);
    EXPECT_EQ(circle->healthCurrent(), 9.0);
    // 6 frames are 0.1 s, half of the window.
    harness->Step(6);
    circle->TapDamage(1.0);
    EXPECT_EQ(circle->healthCurrent(), 9.0);

    circle->TapDamageForce(1.0);
    EXPECT_EQ(circle->healthCurrent(), 8.0);
    // 0.15 s after the forced tap, 0.25 s after the first: still inside the restarted window.
    harness->Step(9);
    circle->TapDamage(1.0);
    EXPECT_EQ(circle->healthCurrent(), 8.0);

    // Without an input controller the window is 0.2 s: 12 frames, give or take the float sum's last one.
    const int more = harness->StepUntil([&] { return !circle->isTapCooldown(); });
    // Nine frames have passed since the forced tap, so 3 or 4 more are left.
    EXPECT_GE(9 + more, 12);
    EXPECT_LE(9 + more, 13);
    circle->TapDamage(1.0);
    EXPECT_EQ(circle->healthCurrent(), 7.0);
}

TEST_F(CircleOnField, ShowsItsHealthShortenedAndNeverEmpty) {
    Circle* circle = First();
    const auto* label = circle->sceneObject().GetComponentInChildren<TextLabel>();
    ASSERT_NE(label, nullptr);
    struct Case {
        double health;
        const char* text;
    };
    // Fractions round up and the text stops at 1, so 0.3 and 0.0 look the same. 1499 is 1.499
    // thousand, shown as 1.5K. SetHealthCurrent writes the label at once, while GetDamage leaves
    // it to the draw.
    for (const Case c : {Case{0.3, "1"}, Case{0.0, "1"}, Case{12.0, "12"}, Case{1499.0, "1.5K"}}) {
        circle->SetHealthCurrent(c.health);
        EXPECT_EQ(circle->hpText(), c.text) << c.health;
        EXPECT_EQ(label->text(), c.text) << c.health;
    }
}

TEST_F(CircleOnField, AHitShowsItsHealthAndWearAtTheNextDraw) {
    Circle* circle = First();
    const CircleTemplateSettings& look = circleTemplate->settings;
    const auto* sprite = circle->sceneObject().GetComponent<SpriteRenderer>();
    const auto* label = circle->sceneObject().GetComponentInChildren<TextLabel>();
    // The first hit flashes: the flash's colour stands over the wear until the flash ends.
    circle->GetDamage(4.0);
    EXPECT_EQ(label->text(), "10");
    EXPECT_EQ(sprite->color(), look.colorImageDamaged);
    // Raised by hand without a step, so no time passes and the flash can't run out.
    harness->scene.onBeforeDraw();
    EXPECT_EQ(circle->hpText(), "6");
    EXPECT_EQ(label->text(), "6");
    EXPECT_EQ(sprite->color(), look.colorImageDamaged);

    // A hit during the flash shows its wear at once on the next draw, as the flash is already running.
    circle->GetDamage(3.0);
    harness->scene.onBeforeDraw();
    EXPECT_EQ(label->text(), "3");
    // The wear is the share of health lost: 3 left of 10 gives 0.7.
    EXPECT_EQ(sprite->color(), look.gradient.Evaluate(0.7f));

    // A flash that ends after a hit, before the draw, has the last word: the normal colour.
    circle->GetDamage(1.0);
    harness->StepUntil([&] { return !circle->isColorDamaged(); });
    harness->scene.onBeforeDraw();
    EXPECT_EQ(label->text(), "2");
    EXPECT_EQ(sprite->color(), look.colorImageNormal);
}

TEST_F(CircleOnField, TwoHitsGiveOneFlashThatEndsItsTimeAfterTheSecond) {
    Circle* circle = First();
    const CircleTemplateSettings& look = circleTemplate->settings;
    const auto* sprite = circle->sceneObject().GetComponent<SpriteRenderer>();
    const auto* label = circle->sceneObject().GetComponentInChildren<TextLabel>();
    circle->GetDamage(1.0);
    EXPECT_EQ(sprite->color(), look.colorImageDamaged);
    EXPECT_EQ(label->color(), look.colorTextDamaged);
    // 12 frames are 0.2 s, so the second hit lands while the flash still runs.
    harness->Step(12);
    ASSERT_TRUE(circle->isColorDamaged());
    circle->GetDamage(1.0);
    // 0.3 s at 60 frames a second.
    const int frames = harness->StepUntil([&] { return !circle->isColorDamaged(); });
    // If the second hit left the flash alone, it would end after about 6 frames; if it added its
    // time to the first, after about 24.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 19);
    EXPECT_EQ(sprite->color(), look.colorImageNormal);
    EXPECT_EQ(label->color(), look.colorTextNormal);
}

TEST_F(CircleOnField, PulsesOnlyOnceItHasGrownInAndAlwaysSettlesAtItsOwnScale) {
    // Freshly placed circles are still growing in.
    Circle* circle = First();
    const Vector3 own = circleTemplate->settings.scale;
    harness->Step();
    ASSERT_TRUE(circle->isSizeChanging());
    const Vector3 before = Scale(circle);
    // Growth owns the scale until it ends, so this hit must neither move it nor start a pulse.
    circle->GetDamage(1.0);
    EXPECT_EQ(Scale(circle), before);
    ASSERT_GT(harness->StepUntil([&] { return !circle->isSizeChanging(); }), 0);
    EXPECT_EQ(Scale(circle), own);

    circle->GetDamage(1.0);
    EXPECT_TRUE(circle->isSizeChanging());
    harness->Step(3);
    EXPECT_NE(Scale(circle), own);
    const int frames = harness->StepUntil([&] { return !circle->isSizeChanging(); });
    // With the 3 frames stepped above, a pulse lasts 58 to 65 frames, about a second.
    EXPECT_GE(frames, 55);
    EXPECT_LE(frames, 62);
    // Compared exactly: a small remainder left by each pulse would add up over many hits.
    EXPECT_EQ(Scale(circle), own);
}

// Circles given equal curves pulse alike; a curve that differs in any one part of one key is its own.
TEST_F(CircleOnField, EachCirclePulsesAlongTheCurveItWasGiven) {
    // Builds a new curve on each call, so circles 0 and 2 hold separate but equal ones, and their
    // match must come from the keys, not from a shared object.
    const auto base = [] {
        return AnimationCurve{Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(1.0f, 2.0f, 0.0f, 0.0f)};
    };
    struct Case {
        const char* what;
        AnimationCurve other;
    };
    const Case cases[] = {
        {"value", AnimationCurve{Keyframe(0.0f, 1.5f, 0.0f, 0.0f), Keyframe(1.0f, 2.0f, 0.0f, 0.0f)}},
        {"time", AnimationCurve{Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(0.5f, 2.0f, 0.0f, 0.0f)}},
        {"tangent", AnimationCurve{Keyframe(0.0f, 1.0f, 0.0f, 4.0f), Keyframe(1.0f, 2.0f, 0.0f, 0.0f)}},
    };
    const std::vector<Circle*> circles = Standing();
    for (const Case& c : cases) {
        // A circle that is still growing takes a hit without pulsing, and the pulses have to start
        // together to be compared.
        ASSERT_GT(harness->StepUntil([&] {
            return std::none_of(circles.begin(), circles.end(),
                                [](Circle* x) { return x->isSizeChanging(); });
        }),
                  0);
        circles[0]->setSizeDamageCurve(base());
        circles[1]->setSizeDamageCurve(c.other);
        circles[2]->setSizeDamageCurve(base());
        for (Circle* circle : circles) {
            // Three rounds take 0.003 of 10 health, so no circle dies and the list taken above
            // stays good.
            circle->GetDamage(0.001);
        }
        harness->Step(3);
        EXPECT_EQ(Scale(circles[0]), Scale(circles[2])) << c.what;
        EXPECT_NE(Scale(circles[0]), Scale(circles[1])) << c.what;
    }
}

}  // namespace
}  // namespace orb::test
