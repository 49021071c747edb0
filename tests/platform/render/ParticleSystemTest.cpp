/*
 * Checks ParticleSystem bursts: where they start, how sparks move and age, and when they end.
 * MakeEffect prepares an inactive object as a pool would, the tests activate it, and the harness
 * then advances time by 1/60 s a step. Expected speeds and counts follow from the settings in
 * main, with bounds instead of exact values where the system draws at random. The last test
 * compares two equal effects, one read after every step and one read seldom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

class ParticleSystemTest : public testing::Test {
  protected:
    // An inactive effect object, as a pool keeps it.
    ParticleSystem* MakeEffect(Vector3 at) {
        // Also stored in the fixture's object member, so a second call replaces the first effect's
        // object there.
        object = h.scene.CreateObject("pop", nullptr, false);
        object->transform().setPosition(at);
        ParticleSystem* effect = object->AddComponent<ParticleSystem>();
        effect->main.burstCount = 64;
        effect->main.startSpeed = 4.0f;
        // With a start speed of 4, sparks leave at between 2 and 4, the bounds the tests use.
        effect->main.speedVariation = 0.5f;
        effect->main.startLifetime = 0.5f;
        // Without variation the sparks of a burst die together, which makes the counts
        // predictable.
        effect->main.lifetimeVariation = 0.0f;
        effect->main.duration = 0.15f;
        return effect;
    }
    SceneHarness h;
    SceneObject* object = nullptr;
};

TEST_F(ParticleSystemTest, ABurstFliesApartInEveryDirectionAtItsSpeedAndDiesAfterItsLifetime) {
    ParticleSystem* effect = MakeEffect({2, 3, 0});
    object->SetActive(true);
    EXPECT_TRUE(effect->isPlaying());
    h.Step();
    ASSERT_EQ(effect->particleCount(), 64);
    object->transform().setPosition({-8, 0, 0});  // the sparks stay where they were thrown
    // Thirteen steps in total are about 0.22 s: past the duration of 0.15 s, but short of the
    // lifetime of 0.5 s.
    h.Step(12);

    int quadrants[4] = {};
    for (const ParticleSystem::Particle& p : effect->particles()) {
        const Vector2 offset = p.position - Vector2{2, 3};
        // Without drag, distance over age is the launch speed. It is measured from (2, 3), where
        // the burst was thrown, and not from where the object is now.
        const float speed = offset.magnitude() / p.age;
        EXPECT_GE(speed, 2.0f - 1e-3f);
        EXPECT_LE(speed, 4.0f + 1e-3f);
        EXPECT_NEAR(p.velocity.magnitude(), speed, 1e-3f);  // no drag: straight out at one speed
        // Bit 0 is set right of the centre and bit 1 above it, so up and to the left is 2.
        ++quadrants[(offset.x > 0 ? 1 : 0) + (offset.y > 0 ? 2 : 0)];
    }
    for (int count : quadrants) {
        // An even spread would put 16 of the 64 sparks in each quadrant; the low bound leaves room
        // for chance.
        EXPECT_GT(count, 4);
    }

    EXPECT_FALSE(effect->isPlaying());  // one cycle of 0.15 s is over, the sparks still fly
    EXPECT_EQ(effect->particleCount(), 64);
    // Brings the total to 33 steps, 0.55 s, past the lifetime.
    h.Step(20);
    EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(ParticleSystemTest, APooledEffectThrowsItsNextBurstFromWhereItIsPlacedAfterActivation) {
    ParticleSystem* effect = MakeEffect({0, 0, 0});
    object->SetActive(true);
    h.Step(3);
    object->SetActive(false);
    // Deactivating clears the sparks, so none from the old place can turn up in the next use.
    EXPECT_EQ(effect->particleCount(), 0);
    // The pool switches the object on first and places it afterwards.
    object->SetActive(true);
    object->transform().setPosition({5, -1, 0});
    // The burst is thrown during the step and not by SetActive. Thrown at activation, it would
    // start from the old position.
    h.Step();
    ASSERT_EQ(effect->particleCount(), 64);
    for (const ParticleSystem::Particle& p : effect->particles()) {
        EXPECT_NEAR(p.position.x, 5.0f, 1e-4f);
        EXPECT_NEAR(p.position.y, -1.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ALoopingEffectBurstsEveryCycleAndDragSlowsTheSparks) {
    ParticleSystem* effect = MakeEffect({0, 0, 0});
    effect->main.loop = true;
    effect->main.duration = 0.3f;
    effect->main.drag = 3.0f;
    // Shorter than the cycle of 0.3 s, so bursts do not overlap and the count is that of a single
    // burst.
    effect->main.startLifetime = 0.25f;
    effect->main.burstCount = 10;
    object->SetActive(true);
    h.Step(30);  // the first burst is long gone by 0.5 s
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->particleCount(), 10);  // the second burst, thrown at 0.3 s
    for (const ParticleSystem::Particle& p : effect->particles()) {
        // Drag of 3 slows sparks exponentially: at an age of 0.2 s about 0.55 of the launch speed
        // is left.
        const float left = std::exp(-3.0f * p.age);
        EXPECT_LE(p.velocity.magnitude(), 4.0f * left + 1e-3f);
        EXPECT_GE(p.velocity.magnitude(), 2.0f * left - 1e-3f);
    }
    effect->Stop();
    EXPECT_EQ(effect->particleCount(), 0);
    // Longer than a whole cycle, so a loop still running after Stop() would have thrown again.
    h.Step(30);
    EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsNobodyLooksAtAreCutAndDieAsBurstsWatchedEveryFrame) {
    // Three bursts' worth of sparks would live at once, but only 25 may.
    auto loop = [](ParticleSystem& effect) {
        effect.main.loop = true;
        effect.main.duration = 0.1f;
        effect.main.startLifetime = 0.34f;
        effect.main.burstCount = 10;
        // Bursts come every 0.1 s and live 0.34 s. The first two fill 20 places, which leaves 5
        // for the third.
        effect.main.maxParticles = 25;
    };
    ParticleSystem* watched = MakeEffect({0, 0, 0});
    // Saved before the next MakeEffect call overwrites object.
    SceneObject* watchedObject = object;
    ParticleSystem* unseen = MakeEffect({0, 0, 0});
    loop(*watched);
    loop(*unseen);
    watchedObject->SetActive(true);
    object->SetActive(true);

    int most = 0;
    for (int checkpoint = 0; checkpoint < 8; ++checkpoint) {
        for (int frame = 0; frame < 9; ++frame) {
            h.Step();
            // Reads the watched effect after each step. The unseen one is not read until the
            // checkpoint, nine steps or 0.15 s later, and must have arrived at the same state.
            most = std::max(most, watched->particleCount());
        }
        SCOPED_TRACE(checkpoint);
        // Must be an ASSERT: the loop over ages below indexes both vectors with one counter.
        ASSERT_EQ(unseen->particleCount(), watched->particleCount());
        std::vector<float> watchedAges;
        std::vector<float> unseenAges;
        for (const ParticleSystem::Particle& p : watched->particles()) {
            watchedAges.push_back(p.age);
        }
        for (const ParticleSystem::Particle& p : unseen->particles()) {
            unseenAges.push_back(p.age);
            EXPECT_LT(p.age, p.lifetime);
            const float speed = p.position.magnitude() / p.age;
            EXPECT_GE(speed, 2.0f - 1e-3f);
            EXPECT_LE(speed, 4.0f + 1e-3f);
        }
        // Sorted so that the comparison does not depend on how either effect orders its sparks.
        // Ages are compared because, unlike directions and speeds, they do not depend on random
        // draws.
        std::sort(watchedAges.begin(), watchedAges.end());
        std::sort(unseenAges.begin(), unseenAges.end());
        for (size_t i = 0; i < watchedAges.size(); ++i) {
            EXPECT_NEAR(unseenAges[i], watchedAges[i], 1e-5f);
        }
    }
    // The cap is reached and never passed.
    EXPECT_EQ(most, 25);
}

}  // namespace
}  // namespace orb::test
