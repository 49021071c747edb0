// Box2D's own step timing is stilled in this program: its steps read no clock. A link change that brought
// Box2D's timer back would make every step pay for about 30 clock reads again.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/physics/Box2dProfileClock.h"

namespace orb {
namespace {

TEST(Box2dProfileClock, Box2dStepsInThisProgramReadNoClock) {
    KeepBox2dProfileClockStill();
    b2World world(b2Vec2(0.0f, -10.0f));
    b2CircleShape disc;
    disc.m_radius = 0.5f;
    b2PolygonShape ground;
    ground.SetAsBox(50.0f, 1.0f);
    b2BodyDef groundDef;
    world.CreateBody(&groundDef)->CreateFixture(&ground, 0.0f);
    // Enough touching bodies that a step with a real clock takes tens of microseconds.
    for (int i = 0; i < 400; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.position.Set(static_cast<float>(i % 40) - 20.0f, 1.5f + static_cast<float>(i / 40));
        world.CreateBody(&def)->CreateFixture(&disc, 1.0f);
    }
    for (int step = 0; step < 20; ++step) {
        world.Step(0.02f, 8, 3);
    }
    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.collide, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.solveTOI, 0.0f);
}

}  // namespace
}  // namespace orb
