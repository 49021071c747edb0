/*
 * Measures the physics layer without the game: a synthetic field of bouncing balls is built in an
 * empty scene, run until the balls have spread, and then timed. One benchmark times whole frames,
 * in which contacts call back into the handler that restores speed and makes an area query; the
 * other times that kind of query alone on a field that stands still. Counters are differences
 * between readings taken before and after the loop, so the warm-up frames don't count.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/ICollisionHandler.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace orb::bench {
namespace {

constexpr float kHalfWidth = 3.0f;
constexpr float kHalfHeight = 5.0f;
constexpr float kBallRadius = 0.15f;
constexpr float kBallSpeed = 10.0f;

// What the game's balls do at every contact: back to their speed, and an area query around the contact.
class BallContacts : public Component, public ICollisionHandler {
  public:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        auto* body = sceneObject().GetComponent<Rigidbody2D>();
        const Vector2 v = body->velocity();
        // A ball almost at rest has no usable direction to scale, so it is left alone. Otherwise
        // the direction is kept: (3, 4) has length 5 and becomes (6, 8).
        if (v.magnitude() > 0.01f) {
            body->setVelocity(v.normalized() * kBallSpeed);
        }
        if (collision.sceneObject().CompareTag("Circle")) {
            // The hits are not used; the query is made for its cost. Contacts with walls and other
            // balls skip it.
            PhysicsWorld::Of(scene()).OverlapCircleAll(collision.contacts()[0], 2.0f, _found);
        }
    }

  private:
    // Reserved once per ball and reused at each contact, so that growing the buffer doesn't show
    // up in the allocation count while a query finds at most 512 colliders.
    std::vector<Collider2D*> _found = [] {
        std::vector<Collider2D*> buffer;
        buffer.reserve(512);
        return buffer;
    }();
};

// A walled 6 × 10 field with 8 static circles and `balls` balls at speed 10 on a grid between them.
void BuildField(Scene& scene, int balls) {
    auto* wall = scene.CreateObject("walls")->AddComponent<EdgeCollider2D>();
    // The first corner is repeated at the end to close the outline; without it the bottom side
    // would be open.
    wall->setPoints({{-kHalfWidth, -kHalfHeight},
                     {-kHalfWidth, kHalfHeight},
                     {kHalfWidth, kHalfHeight},
                     {kHalfWidth, -kHalfHeight},
                     {-kHalfWidth, -kHalfHeight}});
    std::vector<Vector2> circles;
    for (int i = 0; i < 8; ++i) {
        // Two columns and four rows: i = 5 gives column 1, row 2, so the centre is (1.5, 1.2).
        circles.push_back(
            {-1.5f + 3.0f * static_cast<float>(i % 2), -3.6f + 2.4f * static_cast<float>(i / 2)});
    }
    for (Vector2 c : circles) {
        SceneObject* object = scene.CreateObject("circle");
        object->setTag("Circle");
        object->transform().setPosition(c);
        object->AddComponent<CircleCollider2D>()->setRadius(0.4f);
    }
    // A fixed seed gives the balls the same starting directions each time the field is built, so
    // runs can be compared.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    int placed = 0;
    // The 0.33 spacing exceeds a ball's 0.3 diameter, so neighbours start apart. The grid has 17
    // columns and 29 rows, 493 cells before those near circles are dropped; a count above the free
    // cells would place fewer balls without an error.
    for (float y = -kHalfHeight + 0.25f; y < kHalfHeight - 0.2f && placed < balls; y += 0.33f) {
        for (float x = -kHalfWidth + 0.25f; x < kHalfWidth - 0.2f && placed < balls; x += 0.33f) {
            bool free = true;
            for (Vector2 c : circles) {
                // Centres must be more than 0.4 + 0.15 + 0.05 = 0.6 apart, which leaves a gap of
                // at least 0.05 between ball and circle.
                free = free && Vector2::Distance({x, y}, c) > 0.4f + kBallRadius + 0.05f;
            }
            if (!free) {
                continue;
            }
            SceneObject* object = scene.CreateObject("ball");
            object->transform().setPosition({x, y});
            auto* body = object->AddComponent<Rigidbody2D>();
            body->setGravityScale(0.0f);
            // At speed 10 a ball covers 0.2 in a 0.02 s step, more than its radius; bullet bodies
            // get continuous collision against other moving bodies too.
            body->setIsBullet(true);
            body->setNeverSleeps(true);
            body->setFixedRotation(true);
            const float a = angle(random);
            body->setVelocity(Vector2{std::cos(a), std::sin(a)} * kBallSpeed);
            auto* collider = object->AddComponent<CircleCollider2D>();
            collider->setRadius(kBallRadius);
            // No friction, full bounce and no minimum bounce speed keep the balls moving, so the
            // load doesn't fade during a run.
            collider->setFriction(0.0f);
            collider->setBounciness(1.0f);
            collider->setBounceThreshold(0.0f);
            object->AddComponent<BallContacts>();
            ++placed;
        }
    }
}

// Frames at 60 fps of a scene whose only work is the physics of the field.
void BM_PhysicsField(benchmark::State& state) {
    Scene scene;
    BuildField(scene, static_cast<int>(state.range(0)));
    const PhysicsWorld& world = PhysicsWorld::Of(scene);
    for (int i = 0; i < 120; ++i) {
        scene.RunFrame(1.0f / 60.0f);  // two seconds to spread out and reach a steady state
    }
    PhysicsWorld::Of(scene).setTimingSteps(true);
    // Taken by value, after timing is switched on, so that it stays a fixed starting point for the
    // differences below.
    const PhysicsStepStats before = world.stats();
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    const PhysicsStepStats& after = world.stats();
    const double frames = static_cast<double>(state.iterations());
    // Frames and physics steps differ in number: at 0.02 s a step, 600 frames of 1/60 s hold about
    // 500 steps, so per-step figures need their own divisor.
    const double steps = static_cast<double>(after.steps - before.steps);
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) / frames;
    state.counters["contacts_per_step"] =
        static_cast<double>(after.contactsBegun - before.contactsBegun) / steps;
    state.counters["us_per_step"] = 1e6 * (after.stepSeconds - before.stepSeconds) / steps;
    // How much of a step Box2D's solver takes; the rest is taking up changes, writing back and contacts.
    state.counters["solver_share"] =
        (after.solverSeconds - before.solverSeconds) / (after.stepSeconds - before.stepSeconds);
}
BENCHMARK(BM_PhysicsField)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// One disc query among the field's bodies, as a ball's area damage makes at a contact.
void BM_PhysicsOverlapCircle(benchmark::State& state) {
    Scene scene;
    BuildField(scene, static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) {
        scene.RunFrame(1.0f / 60.0f);
    }
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    std::vector<Collider2D*> found;
    found.reserve(512);
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        // The second argument is the radius in tenths: 20 gives 2.0, the radius BallContacts uses,
        // and 0 shrinks the disc to a point. At 2.0 the disc reaches the four circles at y = -1.2
        // and y = 1.2 but no wall.
        benchmark::DoNotOptimize(
            world.OverlapCircleAll({0.3f, 0.2f}, static_cast<float>(state.range(1)) * 0.1f, found));
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsOverlapCircle)->Args({20, 20})->Args({300, 20})->Args({300, 0});

}  // namespace
}  // namespace orb::bench
