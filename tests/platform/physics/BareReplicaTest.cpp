#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/BareWorld.h"
#include "platform/physics/PhysicsFixtures.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// The copy that benchmarks hold the game's step against must do the same work: a moving ball's broad-phase
// box is stretched ahead of it, and the pairs that box reaches are contacts the copy has to carry too.
TEST(BareReplica, HoldsTheContactsOfTheWorldItCopies) {
    SceneHarness harness;
    harness.frameTime = 0.02f;  // one physics step a frame
    AddBall(harness.scene, {0.0f, 0.0f}, {10.0f, 0.0f});
    AddCircle(harness.scene, {2.8f, 0.0f});
    // At 1.6, the ball's own box ends a good 0.3 short of the circle's; the box Box2D stretched ahead of it
    // when it last left one reaches into the circle's.
    harness.Step(8);
    const PhysicsWorld& world = PhysicsWorld::Of(harness.scene);
    ASSERT_EQ(world.contactCount(), 1);

    const std::unique_ptr<BareWorld> copy = world.MakeBareReplica();
    copy->Step(0.0f);  // a step of no time finds the pairs whose boxes overlap

    EXPECT_EQ(copy->bodyCount(), world.bodyCount());
    EXPECT_EQ(copy->contactCount(), 1);
}

}  // namespace
}  // namespace orb::test
