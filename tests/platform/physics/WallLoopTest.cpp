/*
 * Runs twenty fast balls for 10000 physics steps inside a closed edge loop and fails if one gets
 * out. SpeedKeeper resets a ball's speed at its contacts, so the energy of the run does not fade.
 * The parameter rows describe the same field in the world with the points wound either way, or
 * given relative to a moved object, so one test body covers them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/PhysicsFixtures.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// Brings a ball back to its nominal speed at every contact, as the game's balls do, so the run stays fast.
class SpeedKeeper : public Component, public ICollisionHandler {
  public:
    explicit SpeedKeeper(float speed) : _speed(speed) {}
    void OnCollisionEnter2D(const Collision2D&) override {
        auto* body = sceneObject().GetComponent<Rigidbody2D>();
        const Vector2 v = body->velocity();
        // A vector of almost no length has no useful direction to normalise, so such a ball is
        // left as it is.
        if (v.magnitude() > 0.01f) {
            // Changes the length alone; the direction that the bounce produced is kept.
            body->setVelocity(v.normalized() * _speed);
        }
    }

  private:
    float _speed;
};

struct WallLoopCase {
    std::string name;
    // Where the wall's object sits; the points are in its local space.
    Vector2 objectPosition;
    // A closed loop repeats its first point at the end: five points make four edges. Without the
    // repeat one side of the field would stay open.
    std::vector<Vector2> localPoints;
};

void PrintTo(const WallLoopCase& c, std::ostream* os) {
    *os << c.name;
}

class WallLoop : public ::testing::TestWithParam<WallLoopCase> {};

// The field is x in [-3, 3], y in [-5, 5] in the world whatever the row.
TEST_P(WallLoop, KeepsFastBallsInsideTheField) {
    SceneHarness harness;
    Scene& scene = harness.scene;
    // The points are given before the object is moved. They are local, so the move carries the
    // whole wall along.
    EdgeCollider2D* wall = AddWall(scene, GetParam().localPoints);
    wall->transform().setPosition(GetParam().objectPosition);
    for (Vector2 p : {Vector2{-1.5f, 2.0f}, Vector2{1.5f, -2.5f}, Vector2{0.0f, 0.5f}}) {
        AddCircle(scene, p, 0.5f);
    }
    // A fixed seed makes a failing run repeatable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> speed(5.0f, 30.0f);
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < 20; ++i) {
        // Five columns by four rows at the bottom of the field. The spacing of 1.2 by 0.45 is
        // wider than a ball's diameter of 0.4, so no two balls start overlapping.
        const Vector2 place{-2.4f + 1.2f * static_cast<float>(i % 5),
                            -4.6f + 0.45f * static_cast<float>(i / 5)};
        const float a = angle(random);
        // The first ball gets the top speed outright, so the hardest case is present whatever the
        // generator draws.
        const float s = i == 0 ? 30.0f : speed(random);
        Rigidbody2D* ball = AddBall(scene, place, Vector2{std::cos(a), std::sin(a)} * s);
        ball->sceneObject().AddComponent<SpeedKeeper>(s);
        balls.push_back(ball);
    }

    const PhysicsWorld& world = PhysicsWorld::Of(scene);
    int escapes = 0;
    // Counts the world's own steps instead of calls to harness.Step().
    while (world.stats().steps < 10000) {
        harness.Step();
        for (Rigidbody2D* ball : balls) {
            const Vector2 p = ball->transform().position().xy();
            // Written as a negated "inside" test so that a NaN position, for which comparisons are
            // false, also counts as an escape. It looks at the ball's centre.
            if (!(p.x > -3.0f && p.x < 3.0f && p.y > -5.0f && p.y < 5.0f)) {
                // Reports the first escape in detail and just counts the rest, which could
                // otherwise repeat for thousands of steps.
                if (escapes == 0) {
                    ADD_FAILURE() << "a ball left the field at (" << p.x << ", " << p.y << ") after "
                                  << world.stats().steps << " steps";
                }
                ++escapes;
            }
        }
    }
    EXPECT_EQ(escapes, 0);
    // The walls were really hit, and at speed.
    EXPECT_GT(world.stats().contactsBegun, 5000);
    // Balls start at 5 or faster, so one that got stuck or lost its speed shows up here.
    for (Rigidbody2D* ball : balls) {
        EXPECT_GT(ball->velocity().magnitude(), 4.0f);
    }
}

// The first half of a name is the x side and the second the y side: kMinMax is the top left
// corner.
const Vector2 kMinMin{-3.0f, -5.0f}, kMinMax{-3.0f, 5.0f}, kMaxMax{3.0f, 5.0f}, kMaxMin{3.0f, -5.0f};

// In the third row the object's position is subtracted from the corners, for example (-3, -5) -
// (1, 2) = (-4, -7); adding it back gives the same field as in the other rows.
INSTANTIATE_TEST_SUITE_P(
    Windings, WallLoop,
    ::testing::Values(WallLoopCase{"clockwise", {}, {kMinMin, kMinMax, kMaxMax, kMaxMin, kMinMin}},
                      WallLoopCase{"counter_clockwise", {}, {kMinMin, kMaxMin, kMaxMax, kMinMax, kMinMin}},
                      WallLoopCase{"clockwise_on_a_moved_object",
                                   {1.0f, 2.0f},
                                   {kMinMin - Vector2{1.0f, 2.0f}, kMinMax - Vector2{1.0f, 2.0f},
                                    kMaxMax - Vector2{1.0f, 2.0f}, kMaxMin - Vector2{1.0f, 2.0f},
                                    kMinMin - Vector2{1.0f, 2.0f}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace orb::test
