/*
 * Drives ball views through contacts and simulated frames and checks their speed, heading, damage,
 * growth and release when held. Contact tests fill a Collision2D by hand and pass it to
 * OnCollisionEnter2D, so the incoming velocity is exact; the others step the scene and let the
 * physics act. A ball has its collider off while it grows in and is launched at the end, so tests
 * that need it in play step until isCheckStuck() holds before they set a velocity of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "combat/BallView.h"
#include "combat/CombatFixture.h"
#include "platform/physics/EdgeCollider2D.h"

namespace orb::test {
namespace {

// The cross product over the dot product is the tangent of the angle, and atan2 keeps it valid up
// to 180 degrees. Both products grow with the lengths alike, so the vectors need not be
// normalized: (2, 0) and (0, 3) give atan2(6, 0), 90 degrees.
float DegreesBetween(Vector2 a, Vector2 b) {
    const float cross = a.x * b.y - a.y * b.x;
    return std::fabs(std::atan2(cross, Vector2::Dot(a, b))) * 180.0f / std::numbers::pi_v<float>;
}

class BallViewContact : public CombatFixture {
  protected:
    // A contact with something that is not a circle, as the physics reports it after the bounce.
    void Touch(BallView& ball, Vector2 velocity) {
        // Made by the first touch and reused by later ones. The collider is round, but no Circle
        // component is added, which sets it apart from what AddCircle makes.
        if (!_wall) {
            SceneObject* wall = scene().CreateObject("wall");
            wall->transform().setPosition({8.0f, 8.0f});
            _wall = wall->AddComponent<CircleCollider2D>();
        }
        Collision2D contact;
        contact.collider = _wall;
        contact.ownCollider = ball.sceneObject().GetComponent<CircleCollider2D>();
        contact.velocity = velocity;
        ball.OnCollisionEnter2D(contact);
    }

    // Steps frames until exactly one more physics step has run.
    void StepOnePhysicsStep() {
        const int64_t before = world().stats().steps;
        // A frame is shorter than a physics step of 0.02 s, so some frames run none; the loop
        // waits for the counter to move.
        while (world().stats().steps == before) {
            Step();
        }
        ASSERT_EQ(world().stats().steps, before + 1);
    }

    CircleCollider2D* _wall = nullptr;
};

TEST_F(BallViewContact, SpeedIsBroughtBackOnlyWhenItLeavesTheTwentyPercentBand) {
    struct Case {
        Vector2 velocity;
        bool speedBoosted;
        float expectedSpeed;
    };
    // speedCurrent is 10, or 20 with the type's own speed booster running.
    const Case cases[] = {
        {{11.5f, 0.0f}, false, 11.5f},       // 115 %: kept
        {{0.0f, -8.5f}, false, 8.5f},        // 85 %: kept
        {{12.5f, 0.0f}, false, 10.0f},       // 125 %: exactly speedCurrent
        {{-6.0f, -6.0f}, false, 8.485281f},  // 85 %, diagonally: kept
        {{-5.5f, -5.5f}, false, 10.0f},      // 78 %: brought up
        {{0.05f, 0.0f}, false, 5.0f},        // ratio 0.005 counts as 0.01: times 100
        {{12.5f, 0.0f}, true, 20.0f},        // the booster raises the nominal speed
        {{0.0f, 23.0f}, true, 23.0f},
    };
    BallView* ball = AddBall(Type("Runner"));
    for (const Case& c : cases) {
        // The boosted cases come last because all cases share one ball and nothing in the loop
        // ends the booster. With it the nominal speed is 20: 12.5 is 62.5 % of that and is brought
        // up, while 23 is 115 % and stays.
        if (c.speedBoosted) {
            ball->ballAssigned()->boosterSpeed()->RenewTime(60);
        }
        Touch(*ball, c.velocity);
        const Vector2 after = ball->rb()->velocity();
        EXPECT_NEAR(after.magnitude(), c.expectedSpeed, 1e-4f) << c.velocity.x << ", " << c.velocity.y;
        // Measured against the incoming velocity, so a speed correction that also changed the
        // heading would fail here.
        EXPECT_LE(DegreesBetween(c.velocity, after), 3.0f + 1e-3f) << "the random turn is at most 3 degrees";
    }
}

TEST_F(BallViewContact, TheFaceTurnsToTheHeadingWhenTheWorldIsNextDrawn) {
    BallView* ball = AddBall(Type("Runner"));
    ASSERT_NE(ball->spriteChild(), nullptr);
    const Transform& face = ball->spriteChild()->transform();
    const float before = face.rotation();
    Touch(*ball, {0.0f, -9.0f});
    EXPECT_EQ(face.rotation(), before) << "nothing is drawn yet";

    scene().onBeforeDraw();
    const float radians = face.rotation() * std::numbers::pi_v<float> / 180.0f;
    // The face's vertical axis lies along where the ball is heading (down or up, as its sprite is drawn).
    const Vector2 heading = ball->rb()->velocity().normalized();
    // The local down axis (0, -1) turned by an angle r is (sin r, -cos r); 90 degrees gives (1,
    // 0). The absolute value of the dot product accepts both the axis and its opposite.
    const Vector2 down{std::sin(radians), -std::cos(radians)};
    EXPECT_NEAR(std::fabs(Vector2::Dot(down, heading)), 1.0f, 1e-5f);

    // Once caught up, a draw without a contact leaves the face alone.
    ball->spriteChild()->transform().setRotation(before);
    scene().onBeforeDraw();
    EXPECT_EQ(face.rotation(), before);
}

TEST_F(BallViewContact, AxisSlowerThanOneGetsAPushOfSpeedTimesTwentyFiveOverTheNextStep) {
    struct Case {
        Vector2 velocity;
        bool pushX;
        bool pushY;
    };
    // The slow axis is judged by the velocity the contact reports, not by the corrected one: (0.6,
    // -0.6) has a speed of 0.85 and is brought up to 10, about 7 on each axis, yet both axes still
    // get the push.
    const Case cases[] = {
        {{0.5f, 9.0f}, true, false},
        {{-9.0f, -0.9f}, false, true},
        {{0.6f, -0.6f}, true, true},
        {{7.0f, 7.0f}, false, false},
    };
    BallView* ball = AddBall(Type("Slider"));
    // Mass 1 and speedCurrent 10: a force of 250 over one step of 0.02 s changes the velocity by 5.
    const float push = 10.0f * 25.0f * 0.02f;
    for (const Case& c : cases) {
        Touch(*ball, c.velocity);
        // Read after the contact, which has already corrected the speed and turned the heading a
        // little; the difference then holds the push alone.
        const Vector2 before = ball->rb()->velocity();
        StepOnePhysicsStep();
        const Vector2 change = ball->rb()->velocity() - before;
        // Only the size of the push is checked; its sign is left open.
        EXPECT_NEAR(std::fabs(change.x), c.pushX ? push : 0.0f, 1e-3f)
            << c.velocity.x << ", " << c.velocity.y;
        EXPECT_NEAR(std::fabs(change.y), c.pushY ? push : 0.0f, 1e-3f)
            << c.velocity.x << ", " << c.velocity.y;
        // The push acts once: the step after it leaves the velocity alone.
        const Vector2 pushed = ball->rb()->velocity();
        StepOnePhysicsStep();
        EXPECT_NEAR((ball->rb()->velocity() - pushed).magnitude(), 0.0f, 1e-3f);
    }
}

class BallViewArea : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        struck = AddCircle({0.0f, 0.0f}, 0.5f, 1e6);
        near = AddCircle({1.5f, 0.0f}, 0.5f, 1e6);
        // Its centre lies 2.3 from the impact point, beyond the range of 2, but its edge reaches in.
        reaching = AddCircle({0.5f, 2.3f}, 0.5f, 1e6);
        far = AddCircle({6.0f, 0.0f}, 0.5f, 1e6);
        StandUp();
    }

    Circle* struck = nullptr;
    Circle* near = nullptr;
    Circle* reaching = nullptr;
    Circle* far = nullptr;
};

// With the impact at (0.5, 0) and a range of 2, the struck circle takes the ball's full 100. The
// near circle's centre is 1 away and takes a flat 1, the reaching one takes a share by distance,
// and the far one, 5.5 away, takes nothing. A ball that is not prestige hurts the struck circle
// only.
TEST_F(BallViewArea, StruckCircleTakesTheHitAndNeighboursTakeOneUnlessTheyReachInFromBeyondTheRange) {
    struct Case {
        const char* name;
        bool isPrestige;
        // Without contact points the impact lies midway between the ball and the circle.
        bool withPoint;
        double near;
        double reaching;
    };
    // 100 × ((2.3 − 2) / 2) × 0.75 for the circle whose centre lies beyond the range.
    const double reachingDamage = 100.0 * static_cast<double>((2.3f - 2.0f) / 2.0f) * 0.75;
    // By hand: 0.3 / 2 = 0.15, times 100 is 15, times 0.75 is 11.25. The distance part is worked
    // out in float on purpose: 2.3f is slightly below 2.3, which shifts the result by about 2e-6,
    // far more than the 1e-9 allowed when the damage is compared below.
    ASSERT_NEAR(reachingDamage, 11.25, 1e-5);
    const Case cases[] = {
        {"prestige, contact point", true, true, 1.0, reachingDamage},
        {"prestige, no contact point", true, false, 1.0, reachingDamage},
        {"normal ball", false, true, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // Full health again, so that damage from the previous case does not add to what Taken
        // reports.
        for (Circle* circle : {struck, near, reaching, far}) {
            circle->SetHealth(1e6);
        }
        BallView* ball = AddBall(Type(c.name, 100.0, c.isPrestige));
        ASSERT_EQ(ball->isAoeDamage(), c.isPrestige);
        // Midway between here and the struck circle at the origin lies (0.5, 0), the same spot as
        // the explicit contact point, so both prestige cases expect equal damage.
        ball->rb()->setPosition({1.0f, 0.0f});
        Collision2D contact;
        contact.collider = struck->sceneObject().GetComponent<CircleCollider2D>();
        contact.velocity = {-10.0f, 0.5f};
        if (c.withPoint) {
            contact.points[0] = {0.5f, 0.0f};
            contact.pointCount = 1;
        }
        ball->OnCollisionEnter2D(contact);

        EXPECT_DOUBLE_EQ(Taken(struck), 100.0) << c.name;
        EXPECT_DOUBLE_EQ(Taken(near), c.near) << c.name;
        EXPECT_NEAR(Taken(reaching), c.reaching, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(Taken(far), 0.0) << c.name;
        ball->Hide();
    }
}

TEST_F(BallViewArea, RealBounceOffACircleDealsThePoweredHitAndKeepsTheSpeed) {
    BallView* ball = AddBall(Type("Bouncer", 100.0), 1, 0.05f);
    // Out of the circle at the origin before the collider comes on.
    ball->rb()->setPosition({-2.0f, 0.0f});
    ASSERT_GT(harness->StepUntil([&] { return ball->isCheckStuck(); }, 30), 0);
    ball->ballAssigned()->boosterPower()->RenewTime(60);
    // Replaces the launch velocity, which points up and right, with one towards the struck circle.
    ball->rb()->setVelocity({10.0f, 0.0f});

    ASSERT_GT(harness->StepUntil([&] { return Taken(struck) > 0.0; }, 60), 0);

    EXPECT_DOUBLE_EQ(Taken(struck), 200.0) << "the power booster doubles the hit";
    EXPECT_DOUBLE_EQ(Taken(near), 0.0) << "a normal ball hits one circle";
    EXPECT_LT(ball->rb()->velocity().x, 0.0f) << "bounced back";
    // The tolerance matches the band in which a contact leaves the speed as it is: 8 to 12 for a
    // nominal 10.
    EXPECT_NEAR(ball->rb()->velocity().magnitude(), 10.0f, 2.0f);
}

class BallViewLife : public CombatFixture {};

TEST_F(BallViewLife, GrowsInWithoutColliderThenLaunchesUpAndRightAtItsSpeed) {
    BallTypeSettings type = Type("Grower");
    type.speed = 12.0f;
    BallView* ball = AddBall(type, 1, 0.5f);
    auto* collider = ball->sceneObject().GetComponent<CircleCollider2D>();
    // Fifteen frames are a quarter of a second, half of the 0.5 s growing time, so the scale
    // should be near 0.5.
    Step(15);
    EXPECT_FALSE(collider->enabled());
    EXPECT_GT(ball->transform().localScale().x, 0.3f);
    EXPECT_LT(ball->transform().localScale().x, 0.7f);
    EXPECT_EQ(ball->rb()->velocity().magnitude(), 0.0f);

    ASSERT_GT(harness->StepUntil([&] { return ball->isCheckStuck(); }, 30), 0);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(ball->transform().localScale(), Vector3::one());
    const Vector2 launch = ball->rb()->velocity();
    EXPECT_NEAR(launch.magnitude(), 12.0f, 1e-3f);
    EXPECT_GE(launch.x, 0.0f);
    EXPECT_GE(launch.y, 0.0f);
}

TEST_F(BallViewLife, LockedTypeStaysHiddenUntilItIsBought) {
    BallView* ball = AddBall(Type("Locked"), 0);
    EXPECT_FALSE(ball->sceneObject().activeSelf());
    // No frame is stepped before the checks: the view has to appear and take over the damage
    // within this call.
    ball->ballAssigned()->Upgrade(1);
    EXPECT_TRUE(ball->sceneObject().activeSelf());
    EXPECT_DOUBLE_EQ(ball->_damageCurrent(), 100.0);
}

TEST_F(BallViewLife, StoppedBallIsRelaunchedWithinOneSecond) {
    BallView* ball = AddBall(Type("Sleeper"), 1, 0.1f);
    ASSERT_GT(harness->StepUntil([&] { return ball->isCheckStuck(); }, 30), 0);
    Step(30);
    EXPECT_EQ(log.Count("Unstuck ball!"), 0) << "a moving ball is left alone";

    // The scene holds nothing to bounce off, so no contact can correct this speed; only the check
    // for stuck balls can.
    ball->rb()->setVelocity({0.3f, 0.0f});
    const int frames = harness->StepUntil([&] { return log.Count("Unstuck ball!") > 0; }, 120);

    ASSERT_GT(frames, 0);
    // Sixty frames make the second; one more allows for the frame in which the time runs out.
    EXPECT_LE(frames, 61);
    EXPECT_NEAR(ball->rb()->velocity().magnitude(), 10.0f, 1e-3f);
    EXPECT_EQ(log.Count("Unstuck ball!"), 1);
}

TEST_F(BallViewLife, ABallJammedBetweenThreeCirclesIsFreedWithinTwoSeconds) {
    // Three circles 1.4 apart leave a hole too small for the ball, which grows in right inside it.
    const float side = 1.4f;
    // The corners of an equilateral triangle lie side / √3 from its centre, here about 0.81.
    // Circles of radius 0.6 on them leave a hole of radius 0.21 in the middle and gaps of 0.2
    // between neighbours.
    const float out = side / std::sqrt(3.0f);
    for (const float degrees : {90.0f, 210.0f, 330.0f}) {
        // At 100 damage a hit, this much health keeps the circles standing, so the ball cannot get
        // out by destroying one.
        AddCircle(Rotate({out, 0.0f}, degrees), 0.6f, 1e9);
    }
    StandUp();
    BallView* ball = AddBall(Type("Jammed"), 1, 0.1f);
    ASSERT_GT(harness->StepUntil([&] { return ball->isCheckStuck(); }, 30), 0);

    // The circles reach out to 0.81 + 0.6 = 1.41 from the centre, so beyond 1.5 the ball's centre
    // is past them.
    const int frames = harness->StepUntil([&] { return ball->rb()->position().magnitude() > 1.5f; }, 180);

    EXPECT_GT(frames, 0) << "still held at (" << ball->rb()->position().x << ", " << ball->rb()->position().y
                         << ")";
    EXPECT_GE(log.Count("Unstuck ball!"), 1);
}

// A circle of the layout's size in the bottom-left corner of a walled field, leaving the given gaps to the
// left and the bottom wall, and a ball flying into the corner along (-1, down).
struct Pocket {
    const char* name;
    float leftGap;
    float bottomGap;
    float down;
};
// GoogleTest finds this by argument lookup and prints the name of a failing case instead of the
// raw bytes of the struct.
void PrintTo(const Pocket& pocket, std::ostream* out) {
    *out << pocket.name;
}

class BallViewPocket : public CombatFixture, public testing::WithParamInterface<Pocket> {};

// Each of these held its ball for 4.5 to 7 seconds, or for good, before a held ball was sent on.
INSTANTIATE_TEST_SUITE_P(Corners, BallViewPocket,
                         testing::Values(Pocket{"gaps of a ball's width", 0.6f, 0.6f, -1.6f},
                                         Pocket{"a gap a bit wider than a ball", 0.62f, 0.6f, -1.1f},
                                         Pocket{"both gaps narrower than a ball", 0.45f, 0.45f, -0.9f}),
                         [](const testing::TestParamInfo<Pocket>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // readable names with spaces and apostrophes cannot be used here.
                             return "Case" + std::to_string(info.index);
                         });

TEST_P(BallViewPocket, ABallBouncingInACornerPocketLeavesItWithinThreeSeconds) {
    const Pocket& pocket = GetParam();
    const Vector2 low{-4.5f, -2.8f};
    const Vector2 high{4.5f, 5.8f};
    // The first corner is repeated at the end because four walls need five points to close the
    // outline.
    scene().CreateObject("walls")->AddComponent<EdgeCollider2D>()->setPoints(
        {low, {low.x, high.y}, high, {high.x, low.y}, low});
    constexpr float kCircleRadius = 0.6f;
    // A gap is measured from the wall to the circle's edge, so the centre lies one radius further
    // in: gaps of 0.6 put it at (-3.3, -1.6).
    AddCircle({low.x + pocket.leftGap + kCircleRadius, low.y + pocket.bottomGap + kCircleRadius},
              kCircleRadius, 1e9);
    StandUp();
    BallView* ball = AddBall(Type("Cornered"), 1, 0.1f);
    ASSERT_GT(harness->StepUntil([&] { return ball->isCheckStuck(); }, 30), 0);
    const Vector2 start{low.x + 0.35f, low.y + 0.35f};
    ball->rb()->setPosition(start);
    ball->rb()->setVelocity(Vector2{-1.0f, pocket.down}.normalized() * ball->speedCurrent());

    const int frames =
        harness->StepUntil([&] { return Vector2::Distance(ball->rb()->position(), start) > 2.0f; }, 3 * 60);

    EXPECT_GT(frames, 0) << pocket.name << ": still held at (" << ball->rb()->position().x << ", "
                         << ball->rb()->position().y << ")";
    // Another second of flight shows that the ball, once sent on, neither went through the left or
    // bottom wall nor lost its speed.
    Step(60);
    EXPECT_GT(ball->rb()->position().x, low.x) << pocket.name;
    EXPECT_GT(ball->rb()->position().y, low.y) << pocket.name;
    const float ratio = ball->rb()->velocity().magnitude() / ball->speedCurrent();
    // Slightly wider than the 20 % by which a contact may leave the speed off its nominal value.
    EXPECT_NEAR(ratio, 1.0f, 0.25f) << pocket.name << ": sent on at its speed";
}

TEST_F(BallViewLife, EndOfSizeBoosterRestoresTheScaleWithinAQuarterSecond) {
    BallView* ball = AddBall(Type("Grower"), 1, 0.1f);
    ASSERT_GT(harness->StepUntil([&] { return ball->isCheckStuck(); }, 30), 0);
    const Vector3 normal = ball->transform().localScale();

    ball->ballAssigned()->boosterSize()->RenewTime(60);
    EXPECT_EQ(ball->transform().localScale(), normal * 2.0f);
    Step(60);
    EXPECT_EQ(ball->transform().localScale(), normal * 2.0f);

    // Ends the booster by the clock at once; stepping through its 60 s would take 3600 frames.
    _clock.Advance(60.0);
    const int frames = harness->StepUntil([&] { return ball->transform().localScale() == normal; }, 60);
    ASSERT_GT(frames, 0);
    // The extra frame is the one in which the end is noticed. The wait above compares exactly, so
    // the scale has to land on its normal value, not just come close.
    EXPECT_LE(static_cast<float>(frames) * kFrame, 0.25f + kFrame);
}

TEST(BallViewGeometry, LookRotationPointsTheLocalDownAxisAlongTheDirection) {
    Scene scene;
    SceneObject* object = scene.CreateObject("face");
    // For (1, 0) the expected turn is 90 degrees and for (0, 1) it is 180; the third direction has
    // length 1 too, as the comparison with a unit axis requires.
    for (const Vector2 direction : {Vector2{1.0f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{-0.6f, -0.8f}}) {
        LookRotation2D(*object, direction);
        const float radians = object->transform().rotation() * std::numbers::pi_v<float> / 180.0f;
        // Where the local -y axis points after the turn.
        const Vector2 down{std::sin(radians), -std::cos(radians)};
        EXPECT_NEAR(down.x, direction.x, 1e-5f);
        EXPECT_NEAR(down.y, direction.y, 1e-5f);
    }
    // Pins the sense of rotation: positive degrees turn counter-clockwise, from the x axis to the
    // y axis.
    const Vector2 turned = Rotate({1.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace orb::test
