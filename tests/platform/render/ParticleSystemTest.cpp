#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

class ParticleSystemTest : public testing::Test {
  protected:
    // An inactive effect object, as a pool keeps it.
    ParticleSystem* MakeEffect(Vector3 at) {
        object = h.scene.CreateObject("pop", nullptr, false);
        object->transform().setPosition(at);
        ParticleSystem* effect = object->AddComponent<ParticleSystem>();
        effect->main.burstCount = 64;
        effect->main.startSpeed = 4.0f;
        effect->main.speedVariation = 0.5f;
        effect->main.startLifetime = 0.5f;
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
    h.Step(12);

    int quadrants[4] = {};
    for (const ParticleSystem::Particle& p : effect->particles()) {
        const Vector2 offset = p.position - Vector2{2, 3};
        const float speed = offset.magnitude() / p.age;
        EXPECT_GE(speed, 2.0f - 1e-3f);
        EXPECT_LE(speed, 4.0f + 1e-3f);
        EXPECT_NEAR(p.velocity.magnitude(), speed, 1e-3f);  // no drag: straight out at one speed
        ++quadrants[(offset.x > 0 ? 1 : 0) + (offset.y > 0 ? 2 : 0)];
    }
    for (int count : quadrants) {
        EXPECT_GT(count, 4);
    }

    EXPECT_FALSE(effect->isPlaying());  // one cycle of 0.15 s is over, the sparks still fly
    EXPECT_EQ(effect->particleCount(), 64);
    h.Step(20);
    EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(ParticleSystemTest, APooledEffectThrowsItsNextBurstFromWhereItIsPlacedAfterActivation) {
    ParticleSystem* effect = MakeEffect({0, 0, 0});
    object->SetActive(true);
    h.Step(3);
    object->SetActive(false);
    EXPECT_EQ(effect->particleCount(), 0);
    // The pool switches the object on first and places it afterwards.
    object->SetActive(true);
    object->transform().setPosition({5, -1, 0});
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
    effect->main.startLifetime = 0.25f;
    effect->main.burstCount = 10;
    object->SetActive(true);
    h.Step(30);  // the first burst is long gone by 0.5 s
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->particleCount(), 10);  // the second burst, thrown at 0.3 s
    for (const ParticleSystem::Particle& p : effect->particles()) {
        const float left = std::exp(-3.0f * p.age);
        EXPECT_LE(p.velocity.magnitude(), 4.0f * left + 1e-3f);
        EXPECT_GE(p.velocity.magnitude(), 2.0f * left - 1e-3f);
    }
    effect->Stop();
    EXPECT_EQ(effect->particleCount(), 0);
    h.Step(30);
    EXPECT_EQ(effect->particleCount(), 0);
}

}  // namespace
}  // namespace orb::test
