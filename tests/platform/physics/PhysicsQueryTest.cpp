/*
 * Checks what PhysicsWorld answers when asked for the colliders in a disc, under a point or along
 * a ray. The tests build small scenes with the AddCircle, AddBall and AddWall helpers, and expect
 * results worked out by hand from centres and radii. Some step the harness before asking and
 * others ask straight after a change, so both ways of bringing the world up to date are exercised.
 * SwitchedOffCollider runs one test body over several ways of switching a collider off, passed in
 * as functions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsFixtures.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PhysicsQueries : public ::testing::Test {
  protected:
    // Declared before world, which is bound from harness.scene: members are initialised in
    // declaration order, so swapping the two would read the scene before it exists.
    SceneHarness harness;
    PhysicsWorld& world = PhysicsWorld::Of(harness.scene);
};

// The disc has radius 1 and the circles radius 0.5, so a circle reaches in while its centre is
// nearer than 1.5: 1.4 does, 1.6 and 2.0 do not. The ball's centre lies about 0.94 from the
// origin, inside the disc by itself.
TEST_F(PhysicsQueries, OverlapCircleAllFindsWhatReachesIntoTheDisc) {
    CircleCollider2D* centre = AddCircle(harness.scene, {0.0f, 0.0f});
    CircleCollider2D* reaching = AddCircle(harness.scene, {1.4f, 0.0f});  // centre outside, rim inside
    AddCircle(harness.scene, {1.6f, 0.0f});                               // rim just outside
    AddCircle(harness.scene, {0.0f, -2.0f});
    Rigidbody2D* ball = AddBall(harness.scene, {-0.8f, 0.5f}, {});
    // At y = 1.5 the wall stays clear of the unit disc. Its middle point is shared by both edges,
    // so the small query around (0, 1.5) at the end touches the two of them at once.
    AddWall(harness.scene, {{-3.0f, 1.5f}, {0.0f, 1.5f}, {3.0f, 1.5f}});
    harness.Step();

    // The caller owns this vector and the query fills it. Reserving changes the capacity and not
    // the size, so the match below sees just what was found.
    std::vector<Collider2D*> found;
    found.reserve(8);
    world.OverlapCircleAll({0.0f, 0.0f}, 1.0f, found);

    // AddBall hands back the body, so its collider is looked up through the object. The match
    // ignores order, and callers should not read one into the result.
    EXPECT_THAT(found,
                UnorderedElementsAre(centre, reaching, ball->sceneObject().GetComponent<Collider2D>()));
    // The ball was found too but carries no "Circle" tag, so filtering by tag leaves the two
    // targets.
    std::vector<Collider2D*> circles;
    for (Collider2D* c : found) {
        if (c->sceneObject().CompareTag("Circle")) {
            circles.push_back(c);
        }
    }
    EXPECT_THAT(circles, UnorderedElementsAre(centre, reaching));
    // The wall is found once however many of its edges reach in.
    EXPECT_EQ(world.OverlapCircleAll({0.0f, 1.5f}, 0.2f).size(), 1u);
}

TEST_F(PhysicsQueries, OverlapCircleDiscsGivesTheCirclesFoundWithTheirPlaceAndSize) {
    CircleCollider2D* grown = AddCircle(harness.scene, {1.0f, 0.5f});
    // The local scale is (2, 1), and 0.5 × 2 = 1 gives the radius expected below. The centre is
    // about 1.12 from the origin, less than 1 + 1, so the disc is reached.
    grown->transform().setLocalScale({2.0f, 1.0f, 1.0f});  // the larger scale counts: radius 1
    CircleCollider2D* reaching = AddCircle(harness.scene, {0.0f, -1.4f});
    AddCircle(harness.scene, {0.0f, -1.6f});  // rim just outside
    // This wall runs through the query disc at y = 0.2, yet the result holds two entries: an edge
    // collider has no disc to report.
    AddWall(harness.scene, {{-3.0f, 0.2f}, {3.0f, 0.2f}});
    harness.Step();

    std::vector<ColliderDisc> discs;
    world.OverlapCircleDiscs({0.0f, 0.0f}, 1.0f, discs);

    // Must be an ASSERT, as the lines below index both entries.
    ASSERT_EQ(discs.size(), 2u);
    // Puts the grown circle first, so that the checks do not depend on the order of the result.
    if (discs[0].collider != grown) {
        std::swap(discs[0], discs[1]);
    }
    EXPECT_EQ(discs[0].collider, grown);
    EXPECT_EQ(discs[0].centre, (Vector2{1.0f, 0.5f}));
    EXPECT_EQ(discs[0].radius, 1.0f);
    EXPECT_EQ(discs[1].collider, reaching);
    EXPECT_EQ(discs[1].radius, 0.5f);
    // The test the query made, as a caller repeats it against the discs.
    EXPECT_TRUE(PhysicsWorld::DiscsOverlap(discs[1], {0.0f, 0.0f}, 1.0f));
    // Raising the probe by 0.2 makes the centres 1.6 apart, more than 1 + 0.5; from the origin
    // they were 1.4 apart and overlapped.
    EXPECT_FALSE(PhysicsWorld::DiscsOverlap(discs[1], {0.0f, 0.2f}, 1.0f));
}

TEST_F(PhysicsQueries, PointAndRayFindTheCircleUnderAPoint) {
    CircleCollider2D* under = AddCircle(harness.scene, {0.0f, 0.0f});
    CircleCollider2D* beyond = AddCircle(harness.scene, {3.0f, 0.0f});

    // No step has run yet: the query has to see colliders just added. The point is about 0.22 from
    // the centre, within 0.5, while (1, 0) lies in the gap between the two circles.
    EXPECT_EQ(world.OverlapPoint({0.2f, 0.1f}), under);
    EXPECT_EQ(world.OverlapPoint({1.0f, 0.0f}), nullptr);
    EXPECT_TRUE(under->OverlapPoint({0.2f, 0.1f}));

    // A tap: a ray of no length at the finger.
    const std::vector<RaycastHit2D> tap = world.RaycastAll({0.2f, 0.1f}, {0.0f, 0.0f}, 0.0f);
    ASSERT_EQ(tap.size(), 1u);
    EXPECT_EQ(tap[0].collider, under);

    // A ray starting inside one circle reports it first, then what it crosses, by distance.
    const std::vector<RaycastHit2D> ray = world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_EQ(ray.size(), 2u);
    EXPECT_EQ(ray[0].collider, under);
    EXPECT_FLOAT_EQ(ray[0].distance, 0.0f);
    EXPECT_EQ(ray[1].collider, beyond);
    // The far circle's near rim is at 3 - 0.5 = 2.5, and its normal points back towards the start
    // of the ray.
    EXPECT_NEAR(ray[1].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(ray[1].point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(ray[1].normal.x, -1.0f, 1e-3f);

    // Going straight up at x = 1 passes between the circles, which cover x from -0.5 to 0.5 and
    // from 2.5 to 3.5.
    EXPECT_THAT(world.RaycastAll({1.0f, 0.0f}, {0.0f, 1.0f}, 10.0f), IsEmpty());
    EXPECT_THAT(world.RaycastAll({1.0f, 0.0f}, {1.0f, 0.0f}, 1.0f), IsEmpty());  // stops short of the rim
}

// One way to take a collider out of the world and bring it back; set is called with false first
// and then with true on the same circle.
struct SwitchOff {
    std::string name;
    std::function<void(CircleCollider2D&, bool on)> set;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchOff. It makes a failure show the name.
void PrintTo(const SwitchOff& s, std::ostream* os) {
    *os << s.name;
}

class SwitchedOffCollider : public PhysicsQueries, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchedOffCollider, IsNotFoundUntilSwitchedOnAgain) {
    CircleCollider2D* circle = AddCircle(harness.scene, {1.0f, 1.0f});

    GetParam().set(*circle, false);
    EXPECT_EQ(world.OverlapPoint({1.0f, 1.0f}), nullptr);
    EXPECT_THAT(world.OverlapCircleAll({1.0f, 1.0f}, 2.0f), IsEmpty());
    EXPECT_THAT(world.RaycastAll({-1.0f, 1.0f}, {1.0f, 0.0f}, 5.0f), IsEmpty());
    // The circle is the sole collider in the scene, so a count of zero shows that switching it off
    // leaves no body behind, beyond hiding it from queries.
    EXPECT_EQ(world.bodyCount(), 0);

    GetParam().set(*circle, true);
    EXPECT_EQ(world.OverlapPoint({1.0f, 1.0f}), circle);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffCollider,
    ::testing::Values(SwitchOff{"collider_disabled", [](CircleCollider2D& c, bool on) { c.setEnabled(on); }},
                      SwitchOff{"object_inactive",
                                [](CircleCollider2D& c, bool on) { c.sceneObject().SetActive(on); }},
                      SwitchOff{"parent_inactive",
                                [](CircleCollider2D& c, bool on) {
                                    // The first call, which switches off, creates the parent; the
                                    // second finds it and switches that same object on again.
                                    if (!c.sceneObject().parent()) {
                                        c.sceneObject().SetParent(c.scene().CreateObject("parent"));
                                    }
                                    c.sceneObject().parent()->SetActive(on);
                                }}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsQueries, ColliderFollowsItsObjectsScale) {
    SceneObject* parent = harness.scene.CreateObject("parent");
    CircleCollider2D* circle = AddCircle(harness.scene, {0.0f, 0.0f}, 0.5f);
    circle->sceneObject().SetParent(parent);

    struct Row {
        float ownScale;
        float parentScale;
        float probeDistance;
        bool found;
    };
    // The radius is 0.5 × own scale × parent scale. With 2 × 1 it is 1, so a point at 0.9 is found
    // and one at 1.1 is not; with 0.5 × 1 it is 0.25, which separates 0.2 from 0.3. The last row
    // puts both scales back to 1, which the check after the loop relies on.
    const Row rows[] = {
        {2.0f, 1.0f, 0.9f, true},   {2.0f, 1.0f, 1.1f, false}, {1.0f, 2.0f, 0.9f, true},
        {0.0f, 1.0f, 0.05f, false},  // growing in from nothing: a point
        {0.5f, 1.0f, 0.2f, true},   {0.5f, 1.0f, 0.3f, false}, {1.0f, 1.0f, 0.45f, true},
    };
    for (const Row& row : rows) {
        circle->transform().setLocalScale({row.ownScale, row.ownScale, 1.0f});
        parent->transform().setLocalScale({row.parentScale, row.parentScale, 1.0f});
        // Taken up by the query itself, without waiting for a step.
        EXPECT_EQ(world.OverlapPoint({0.0f, row.probeDistance}) == circle, row.found)
            << "scale " << row.ownScale << " × " << row.parentScale << ", point at " << row.probeDistance;
        // A disc of radius 0 acts as a point. It probes along x where the line above probes along
        // y.
        EXPECT_EQ(world.OverlapCircleAll({row.probeDistance, 0.0f}, 0.0f).size() == 1u, row.found);
    }
    harness.Step();  // and by the step
    EXPECT_NEAR(circle->worldRadius(), 0.5f, 1e-6f);
    // The probe's lower rim is at 0.6 - 0.11 = 0.49, just inside the radius of 0.5.
    EXPECT_THAT(world.OverlapCircleAll({0.0f, 0.6f}, 0.11f), ElementsAre(circle));
}

}  // namespace
}  // namespace orb::test
