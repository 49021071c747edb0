#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/PhysicsFixtures.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

constexpr float kTolerance = 0.05f;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(ContactDelivery, BallHittingACircleOnceTellsEachSideOnce) {
    SceneHarness harness;
    CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f}, 0.5f);
    auto* circleLog = circle->sceneObject().AddComponent<ContactRecorder>();
    Rigidbody2D* ball = AddBall(harness.scene, {-3.0f, 0.0f}, {5.0f, 0.0f});
    auto* ballLog = ball->sceneObject().AddComponent<ContactRecorder>();
    auto* ballCollider = ball->sceneObject().GetComponent<CircleCollider2D>();

    harness.Step(90);  // it meets the circle after about half a second, bounces straight back and flies off

    ASSERT_EQ(ballLog->received.size(), 1u);
    ASSERT_EQ(circleLog->received.size(), 1u);
    const Collision2D& hit = ballLog->received[0];
    EXPECT_EQ(hit.collider, circle);
    EXPECT_EQ(hit.ownCollider, ballCollider);
    EXPECT_EQ(&hit.sceneObject(), &circle->sceneObject());
    ASSERT_EQ(hit.pointCount, 1);
    ExpectNear(hit.contacts()[0], {-0.5f, 0.0f});
    ExpectNear(hit.normal, {-1.0f, 0.0f});
    ExpectNear(hit.relativeVelocity, {5.0f, 0.0f});
    // Read after the solver: the bounce has already turned the ball round.
    ExpectNear(hit.velocity, {-5.0f, 0.0f});

    const Collision2D& felt = circleLog->received[0];
    EXPECT_EQ(felt.collider, ballCollider);
    EXPECT_EQ(felt.ownCollider, circle);
    ExpectNear(felt.contacts()[0], {-0.5f, 0.0f});
    ExpectNear(felt.normal, {1.0f, 0.0f});
    ExpectNear(felt.relativeVelocity, {-5.0f, 0.0f});
    ExpectNear(felt.velocity, {0.0f, 0.0f});
}

TEST(ContactDelivery, AHandlerThatReadsNoGeometryGetsNoneWhileTheOtherSideGetsItsOwn) {
    SceneHarness harness;
    CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f}, 0.5f);
    auto* circleLog = circle->sceneObject().AddComponent<ContactRecorder>();
    Rigidbody2D* ball = AddBall(harness.scene, {-3.0f, 0.0f}, {5.0f, 0.0f});
    auto* ballLog = ball->sceneObject().AddComponent<ContactRecorder>();
    ballLog->readsGeometry = false;

    harness.Step(90);

    ASSERT_EQ(ballLog->received.size(), 1u);
    EXPECT_EQ(ballLog->received[0].pointCount, 0);
    ExpectNear(ballLog->received[0].normal, {0.0f, 0.0f}, 0.0f);
    ExpectNear(ballLog->received[0].velocity, {-5.0f, 0.0f});
    ASSERT_EQ(circleLog->received.size(), 1u);
    ASSERT_EQ(circleLog->received[0].pointCount, 1);
    ExpectNear(circleLog->received[0].contacts()[0], {-0.5f, 0.0f});
    ExpectNear(circleLog->received[0].normal, {1.0f, 0.0f});
}

TEST(ContactDelivery, EveryNewTouchIsDeliveredAgain) {
    SceneHarness harness;
    // A ball bouncing between two walls 4 units apart at 10 units/s touches a wall every 0.36 s.
    AddWall(harness.scene, {{-2.0f, -1.0f}, {-2.0f, 1.0f}});
    AddWall(harness.scene, {{2.0f, -1.0f}, {2.0f, 1.0f}});
    Rigidbody2D* ball = AddBall(harness.scene, {0.0f, 0.0f}, {10.0f, 0.0f});
    auto* log = ball->sceneObject().AddComponent<ContactRecorder>();

    harness.Step(108);  // 1.8 s: touches at 0.18 s, then every 0.36 s

    EXPECT_EQ(log->received.size(), 5u);
}

TEST(ContactDelivery, HandlersAddedToTheObjectHearTheNextTouchAndOneAddedByAHandlerTheSameOne) {
    SceneHarness harness;
    // Between two walls 4 units apart at 10 units/s: touches at 0.18 s, then every 0.36 s.
    AddWall(harness.scene, {{-2.0f, -1.0f}, {-2.0f, 1.0f}});
    AddWall(harness.scene, {{2.0f, -1.0f}, {2.0f, 1.0f}});
    Rigidbody2D* ball = AddBall(harness.scene, {0.0f, 0.0f}, {10.0f, 0.0f});
    SceneObject& object = ball->sceneObject();
    harness.Step(18);  // the first touch, heard by nobody

    auto* first = object.AddComponent<ContactRecorder>();
    ContactRecorder* second = nullptr;
    first->onContact = [&](ContactRecorder& self, const Collision2D&) {
        self.onContact = nullptr;
        second = object.AddComponent<ContactRecorder>();
    };
    harness.Step(24);  // the second touch, at 0.54 s

    ASSERT_EQ(first->received.size(), 1u);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->received.size(), 1u);
}

TEST(ContactDelivery, GrowingColliderKeepsItsContact) {
    SceneHarness harness;
    CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f}, 0.5f);
    circle->transform().setLocalScale({0.5f, 0.5f, 1.0f});
    // A slow ball that doesn't bounce comes to rest against the circle.
    Rigidbody2D* ball = AddBall(harness.scene, {0.8f, 0.0f}, {-0.5f, 0.0f});
    auto* ballCollider = ball->sceneObject().GetComponent<CircleCollider2D>();
    ballCollider->setBounciness(0.0f);
    ballCollider->setBounceThreshold(Collider2D::kDefaultBounceThreshold);
    auto* log = ball->sceneObject().AddComponent<ContactRecorder>();
    harness.Step(90);
    ASSERT_EQ(log->received.size(), 1u);

    for (int frame = 1; frame <= 30; ++frame) {
        const float scale = 0.5f + 0.5f * static_cast<float>(frame) / 30.0f;
        circle->transform().setLocalScale({scale, scale, 1.0f});
        harness.Step();
    }

    EXPECT_EQ(log->received.size(), 1u);
    // Pushed out as the circle grew, still touching it.
    EXPECT_NEAR(ball->transform().position().x, 0.7f, 0.02f);
}

struct DispatchCase {
    std::string name;
    // What the first receiver does to the other side while its contact is being delivered.
    std::function<void(const Collision2D&)> act;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ContactDispatch, OtherSideTakenOutByTheFirstReceiverGetsNothing) {
    SceneHarness harness;
    CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f}, 0.5f);
    Rigidbody2D* ball = AddBall(harness.scene, {-2.0f, 0.0f}, {8.0f, 0.0f});
    // Counted out here: the recorder of a destroyed side is freed at the end of the frame.
    int received = 0;
    for (SceneObject* side : {&circle->sceneObject(), &ball->sceneObject()}) {
        side->AddComponent<ContactRecorder>()->onContact = [&received](ContactRecorder&,
                                                                       const Collision2D& c) {
            ++received;
            GetParam().act(c);
        };
    }

    harness.Step(60);

    // Box2D picks which side comes first; either way only that one hears of it.
    EXPECT_EQ(received, 1);
    harness.Step(10);  // nor do later steps reach the side taken out
    EXPECT_EQ(received, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, ContactDispatch,
    ::testing::Values(
        DispatchCase{"switched_off", [](const Collision2D& c) { c.sceneObject().SetActive(false); }},
        DispatchCase{"destroyed",
                     [](const Collision2D& c) { c.sceneObject().scene().Destroy(&c.sceneObject()); }},
        DispatchCase{"collider_disabled", [](const Collision2D& c) { c.collider->setEnabled(false); }}),
    [](const auto& info) { return info.param.name; });

class StaleContact : public ::testing::TestWithParam<DispatchCase> {};

// Two balls hit one circle in the same step; the first to hear of it takes the circle out. The second ball's
// contact is stale by then: a dead circle must not be hit twice, nor a pooled one at the place it came back
// to.
TEST_P(StaleContact, AThirdSideTakenOutSinceTheStepIsNotHit) {
    SceneHarness harness;
    harness.frameTime = FrameClock::kFixedDeltaTime;  // one physics step per frame
    // Made overlapping the circle, so both contacts begin in the first step.
    CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f}, 0.5f);
    int hits = 0;
    for (Vector2 at : {Vector2{-0.6f, 0.0f}, Vector2{0.6f, 0.0f}}) {
        Rigidbody2D* ball = AddBall(harness.scene, at, {0.0f, 0.0f});
        ball->sceneObject().AddComponent<ContactRecorder>()->onContact = [&hits](ContactRecorder&,
                                                                                 const Collision2D& c) {
            ++hits;
            GetParam().act(c);
        };
    }
    // Counted out here: a destroyed circle's recorder is freed at the end of the frame.
    int felt = 0;
    circle->sceneObject().AddComponent<ContactRecorder>()->onContact =
        [&felt](ContactRecorder&, const Collision2D&) { ++felt; };

    harness.Step();

    EXPECT_EQ(hits, 1);
    // The circle heard at most of the hit that took it out, never of the stale one.
    EXPECT_LE(felt, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, StaleContact,
    ::testing::Values(
        DispatchCase{"switched_off", [](const Collision2D& c) { c.sceneObject().SetActive(false); }},
        DispatchCase{"reused_elsewhere",
                     [](const Collision2D& c) {
                         c.sceneObject().SetActive(false);
                         c.sceneObject().transform().setPosition(Vector2{5.0f, 5.0f});
                         c.sceneObject().SetActive(true);
                     }},
        DispatchCase{"reused_in_place",
                     [](const Collision2D& c) {
                         c.sceneObject().SetActive(false);
                         c.sceneObject().SetActive(true);
                     }},
        DispatchCase{"destroyed",
                     [](const Collision2D& c) { c.sceneObject().scene().Destroy(&c.sceneObject()); }},
        DispatchCase{"collider_destroyed",
                     [](const Collision2D& c) { c.sceneObject().scene().Destroy(c.collider); }}),
    [](const auto& info) { return info.param.name; });

TEST(ContactDispatch, ReceiverThatSwitchesItselfOffHearsNoMoreOfTheSameStep) {
    SceneHarness harness;
    // Made overlapping both circles, so both contacts begin in the first step.
    AddCircle(harness.scene, {-0.6f, 0.0f}, 0.5f);
    AddCircle(harness.scene, {0.6f, 0.0f}, 0.5f);
    Rigidbody2D* ball = AddBall(harness.scene, {0.0f, 0.0f}, {0.0f, 1.0f});
    auto* log = ball->sceneObject().AddComponent<ContactRecorder>();
    log->onContact = [](ContactRecorder& self, const Collision2D&) { self.sceneObject().SetActive(false); };

    harness.Step(3);

    EXPECT_EQ(log->received.size(), 1u);
    EXPECT_EQ(PhysicsWorld::Of(harness.scene).bodyCount(), 2);
}

}  // namespace
}  // namespace orb::test
