/*
 * Checks that scene objects and their physics bodies stay in step in both directions. Changes that
 * game code makes to transforms, colliders or activity must reach the physics by the next step or
 * query, and simulated motion must come back to the transforms. The tests change an object, then
 * either step frames or query the world at once, and compare with positions worked out by hand.
 * Frames and fixed steps differ in length, so tests that depend on time count the steps that
 * really ran.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/physics/PhysicsFixtures.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

constexpr float kStep = 0.02f;

class BodySync : public ::testing::Test {
  protected:
    // Steps frames until at least one more fixed step has run; returns how many ran.
    int StepAtLeastOnce() {
        const int64_t before = world.stats().steps;
        // A frame can be shorter than a fixed step and then run none, so frames are added until
        // the counter moves.
        do {
            harness.Step();
        } while (world.stats().steps == before);
        return static_cast<int>(world.stats().steps - before);
    }

    SceneHarness harness;
    // Refers to the scene inside the harness, so it must be declared after it.
    PhysicsWorld& world = PhysicsWorld::Of(harness.scene);
};

TEST_F(BodySync, MoveByGameCodeIsTakenUpByTheNextStep) {
    const std::function<void(Rigidbody2D&)> moves[] = {
        [](Rigidbody2D& b) {
            b.transform().setPosition({2.0f, 3.0f, 0.5f});
        },
        [](Rigidbody2D& b) {
            // This puts the transform elsewhere first, so the position set on the body next has to
            // win in x and y while the depth of 0.5 stays.
            b.transform().setPosition({0.0f, 0.0f, 0.5f});
            b.setPosition({2.0f, 3.0f});
        },
    };
    for (const auto& move : moves) {
        Rigidbody2D* ball = AddBall(harness.scene, {0.0f, 0.0f}, {1.0f, 0.0f});
        // Lets the body move on its own first, so the change has to replace a simulated position
        // rather than a starting one.
        harness.Step(5);

        move(*ball);
        const int steps = StepAtLeastOnce();

        const Vector3 p = ball->transform().position();
        // The ball keeps its speed of 1 from the new place: after one step it is expected at 2.02,
        // after two at 2.04.
        EXPECT_NEAR(p.x, 2.0f + static_cast<float>(steps) * kStep, 1e-4f);
        EXPECT_NEAR(p.y, 3.0f, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 0.5f);  // depth is the renderer's, never touched by the physics
        EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-4f);
        EXPECT_NEAR(ball->position().x, p.x, 1e-6f);
        // The next ball starts at the same spot and must not run into this one.
        harness.scene.Destroy(&ball->sceneObject());
    }
}

TEST_F(BodySync, StaticColliderMovedByGameCodeIsFoundAtItsNewPlace) {
    CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f});
    harness.Step();

    circle->transform().setPosition({4.0f, 0.0f});

    // No step runs between the move and the query, so the query itself has to take up the new
    // position.
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(world.OverlapPoint({4.0f, 0.0f}), circle);
}

// A circle that grows in small steps stays within its broad-phase box for most of them; the box must still
// follow once the circle outgrows it, and a ball must bounce off the grown edge.
TEST_F(BodySync, StaticCircleGrownInSmallStepsIsFoundAndHitAtItsSize) {
    CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f}, 0.5f);
    harness.Step();
    for (int i = 1; i <= 200; ++i) {
        const float scale = 1.0f + 0.01f * static_cast<float>(i);
        circle->transform().setLocalScale({scale, scale, 1.0f});
        const float radius = 0.5f * scale;
        // The probes lie 0.002 inside the edge on two sides and 0.002 outside it. The radius grows
        // by 0.005 each time, so a size even one change old fails the inner probes.
        ASSERT_EQ(world.OverlapPoint({radius - 0.002f, 0.0f}), circle) << "scale " << scale;
        ASSERT_EQ(world.OverlapPoint({0.0f, -(radius - 0.002f)}), circle) << "scale " << scale;
        ASSERT_EQ(world.OverlapPoint({radius + 0.002f, 0.0f}), nullptr) << "scale " << scale;
    }

    // Radius 1.5 now: a ball coming along the x axis turns back at x = 1.5 + its own radius.
    Rigidbody2D* ball = AddBall(harness.scene, {4.0f, 0.0f}, {-5.0f, 0.0f});
    // At 5 units/s a step covers 0.1, so the 2.3 units to the edge take about 23 steps; the limit
    // of 60 only ends the loop if the ball never turns back.
    for (int i = 0; i < 60 && ball->velocity().x < 0.0f; ++i) {
        StepAtLeastOnce();
    }
    EXPECT_GT(ball->velocity().x, 0.0f);
    EXPECT_GT(ball->position().x, 1.5f + 0.2f - 0.05f);
}

// A circle reshaped in place keeps its offset, scaled with its object, and takes the larger scale's size.
TEST_F(BodySync, ReshapedCircleLiesWhereItsOffsetAndScalePutIt) {
    struct Reshape {
        const char* what;
        std::function<void(CircleCollider2D&)> apply;
        Vector2 centre;
        float radius;
    };
    // Each circle starts at (2, 1) with offset (0.5, 0) and radius 0.25. In the first case the
    // centre is 2 + 0.5 * -2 = 1 in x, and the radius is 0.25 times the larger scale without its
    // sign, 2, which makes 0.5.
    const Reshape reshapes[] = {
        {"flipped and squashed",
         [](CircleCollider2D& c) {
             c.transform().setLocalScale({-2.0f, 0.5f, 1.0f});
         },
         {1.0f, 1.0f},
         0.5f},
        {"radius set below zero", [](CircleCollider2D& c) { c.setRadius(-0.4f); }, {2.5f, 1.0f}, 0.4f},
        {"offset and scale",
         [](CircleCollider2D& c) {
             // The new offset is scaled as well: 1 + -1 * 3 = -2 in y, and the radius becomes 0.25
             // * 3 = 0.75.
             c.setOffset({0.0f, -1.0f});
             c.transform().setLocalScale({1.0f, 3.0f, 1.0f});
         },
         {2.0f, -2.0f},
         0.75f},
        {"radius then scale",
         [](CircleCollider2D& c) {
             c.setRadius(0.5f);
             c.transform().setLocalScale({2.0f, 2.0f, 1.0f});
         },
         {3.0f, 1.0f},
         1.0f},
    };
    for (const Reshape& reshape : reshapes) {
        CircleCollider2D* circle = AddCircle(harness.scene, {2.0f, 1.0f}, 0.25f);
        circle->setOffset({0.5f, 0.0f});
        harness.Step();

        reshape.apply(*circle);
        harness.Step();
        std::vector<ColliderDisc> discs;
        // A tiny probe at the expected centre reports the disc the physics really holds, so centre
        // and radius can be compared directly.
        world.OverlapCircleDiscs(reshape.centre, 0.01f, discs);
        ASSERT_EQ(discs.size(), 1u) << reshape.what;
        EXPECT_EQ(discs[0].collider, circle) << reshape.what;
        EXPECT_NEAR(discs[0].centre.x, reshape.centre.x, 1e-6f) << reshape.what;
        EXPECT_NEAR(discs[0].centre.y, reshape.centre.y, 1e-6f) << reshape.what;
        EXPECT_FLOAT_EQ(discs[0].radius, reshape.radius) << reshape.what;
        EXPECT_EQ(world.OverlapPoint({reshape.centre.x, reshape.centre.y + reshape.radius - 0.002f}), circle)
            << reshape.what;
        harness.scene.Destroy(&circle->sceneObject());
        harness.Step();
    }
}

// A query sees a collider where its parents put it, however they changed since the last query.
TEST_F(BodySync, ColliderFollowsItsParentsToTheNextQuery) {
    struct Change {
        const char* what;
        std::function<void(SceneObject& parent, SceneObject& child, SceneObject& other)> apply;
        Vector2 expected;
    };
    const Change changes[] = {
        {"parent moved",
         [](SceneObject& p, SceneObject&, SceneObject&) {
             p.transform().setPosition({3, 0, 0});
         },
         {4.0f, 0.0f}},
        {"parent turned",
         [](SceneObject& p, SceneObject&, SceneObject&) { p.transform().setRotation(90.0f); },
         {0.0f, 1.0f}},
        {"parent scaled",  // the child's own place is as it was, but not its place in the world
         [](SceneObject& p, SceneObject&, SceneObject&) {
             // The circle's centre moves to (2, 0), and even with its radius doubled to 0.6 it
             // doesn't reach back to (1, 0), where the test expects nothing.
             p.transform().setLocalScale({2, 2, 1});
         },
         {2.0f, 0.0f}},
        {"grandparent moved",
         [](SceneObject&, SceneObject&, SceneObject& o) {
             o.transform().setPosition({0, -4, 0});
         },
         {1.0f, -4.0f}},
        {"moved to another parent",
         [](SceneObject&, SceneObject& c, SceneObject& o) {
             SceneObject* elsewhere = c.scene().CreateObject("elsewhere", &o);
             elsewhere->transform().setPosition({0, 5, 0});
             // With false the child keeps its local place (1, 0), so the new parent at (0, 5) puts
             // it at (1, 5).
             c.SetParent(elsewhere, false);
         },
         {1.0f, 5.0f}},
    };
    for (const Change& change : changes) {
        SceneObject* other = harness.scene.CreateObject("other");
        SceneObject* parent = harness.scene.CreateObject("parent", other);
        CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f}, 0.3f);
        circle->sceneObject().SetParent(parent, false);
        circle->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
        // Makes sure the physics has already placed the circle here, so that the change has an old
        // position to replace.
        ASSERT_EQ(world.OverlapPoint({1.0f, 0.0f}), circle) << change.what;
        harness.Step();

        change.apply(*parent, circle->sceneObject(), *other);
        EXPECT_EQ(world.OverlapPoint(change.expected), circle) << change.what;
        EXPECT_EQ(world.OverlapPoint({1.0f, 0.0f}), nullptr) << change.what;
        harness.Step();
        // Asked again after a step, which must not put the collider back where it was.
        EXPECT_EQ(world.OverlapPoint(change.expected), circle) << change.what;
        harness.scene.Destroy(other);
        harness.Step();
    }
}

TEST_F(BodySync, ForceActsOverTheNextStepOnly) {
    Rigidbody2D* ball = AddBall(harness.scene, {0.0f, 0.0f}, {});
    harness.Step(3);

    // Mass 1 by default, however small the ball: the game's pushes are sized for it.
    ball->AddForce({50.0f, 0.0f});
    // A force is only stored when added; the velocity changes when the step runs.
    EXPECT_FLOAT_EQ(ball->velocity().x, 0.0f);
    StepAtLeastOnce();
    // 50 / 1 * 0.02 = 1 unit/s. The ten frames that follow must leave it there, or the force was
    // applied more than once.
    EXPECT_NEAR(ball->velocity().x, 50.0f * kStep, 1e-4f);
    harness.Step(10);
    EXPECT_NEAR(ball->velocity().x, 50.0f * kStep, 1e-4f);
}

TEST_F(BodySync, KinematicBallIsNotPushedAndMovesAgainWhenDynamic) {
    Rigidbody2D* parked = AddBall(harness.scene, {0.0f, 0.0f}, {});
    parked->setIsKinematic(true);
    Rigidbody2D* hitter = AddBall(harness.scene, {-1.0f, 0.0f}, {5.0f, 0.0f});
    // The gap between the two balls is 0.6, which the hitter crosses in 0.12 s, well within these
    // frames.
    harness.Step(30);

    EXPECT_NEAR(parked->transform().position().x, 0.0f, 1e-6f);
    EXPECT_LT(hitter->velocity().x, 0.0f);  // bounced off it

    parked->setIsKinematic(false);
    // Set after the switch back to dynamic, so the motion that follows shows the body is simulated
    // again.
    parked->setVelocity({0.0f, 2.0f});
    harness.Step(30);
    EXPECT_GT(parked->transform().position().y, 0.5f);
}

TEST_F(BodySync, BodyLeavesTheWorldWithItsObjectAndComesBackWhereItWas) {
    Rigidbody2D* ball = AddBall(harness.scene, {0.0f, 0.0f}, {1.0f, 0.0f});
    SceneObject* circle = &AddCircle(harness.scene, {3.0f, 3.0f})->sceneObject();
    harness.Step(10);
    ASSERT_EQ(world.bodyCount(), 2);

    ball->sceneObject().SetActive(false);
    // The body goes at once, without waiting for a step, and the frames that follow must not move
    // the object.
    EXPECT_EQ(world.bodyCount(), 1);
    const float parkedX = ball->transform().position().x;
    harness.Step(10);
    EXPECT_FLOAT_EQ(ball->transform().position().x, parkedX);

    ball->sceneObject().SetActive(true);
    EXPECT_EQ(world.bodyCount(), 2);
    // The velocity from before the object was switched off is kept and given to the body that
    // comes back.
    EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-6f);
    EXPECT_EQ(world.OverlapPoint({parkedX, 0.0f}), ball->sceneObject().GetComponent<Collider2D>());

    harness.scene.Destroy(circle);
    harness.scene.Destroy(&ball->sceneObject());
    harness.Step();
    EXPECT_EQ(world.bodyCount(), 0);
    // Further frames must run without trouble on a world whose bodies have all been removed.
    harness.Step(5);
}

}  // namespace
}  // namespace orb::test
