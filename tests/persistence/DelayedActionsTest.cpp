/*
 * Runs delayed work on a simulated scene clock: plain callbacks, timed deactivation of objects,
 * and particle effects that switch themselves off. Nothing waits in real time; each Step advances
 * the scene by one frame of 1/60 second, so delays are checked as frame counts. Callbacks depend
 * on a host object in the scene, and losing that host loses what was pending.
 */
#include <gtest/gtest.h>

#include "persistence/DelayHost.h"
#include "persistence/DelayedActions.h"
#include "persistence/DisableByTimer.h"
#include "persistence/DisableParticleSystem.h"
#include "persistence/SceneObjectExtension.h"
#include "platform/render/ParticleSystem.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

class DelayedActionsTest : public ::testing::Test {
  protected:
    SceneHarness h;  // 60 frames a second
};

TEST_F(DelayedActionsTest, ActionsRunAfterTheirDelayNeverDuringTheCall) {
    int ran = 0;
    DelayedActions::ActionDelayed([&] { ++ran; }, 0.0f);
    EXPECT_EQ(ran, 0) << "not even a delay of 0 runs at once";
    ASSERT_NE(DelayHost::instance(), nullptr) << "the host is made on demand";
    h.Step();
    EXPECT_EQ(ran, 1);

    DelayedActions::ActionDelayed([&] { ran += 10; }, 0.5f);
    DelayedActions::ActionDelayed([&] { ran += 100; }, 0.25f);
    // The first callback left ran at 1, so 111 means both others have run. The later one decides
    // the count: 0.5 s at 60 frames a second is 30 steps.
    EXPECT_EQ(h.StepUntil([&] { return ran >= 111; }), 30);
}

TEST_F(DelayedActionsTest, TimeScaleZeroHoldsDelayedActionsAndTimers) {
    int ran = 0;
    SceneObject* effect = h.scene.CreateObject("effect");
    effect->AddComponent<DisableByTimer>(0.1f);
    DelayedActions::ActionDelayed([&] { ++ran; }, 0.1f);
    h.scene.clock().setTimeScale(0.0f);
    // These 120 frames would be two seconds at normal speed, far beyond both delays of 0.1 s.
    h.Step(120);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(effect->activeSelf());
    h.scene.clock().setTimeScale(1.0f);
    // 0.1 s is 6 frames; the seventh leaves room for rounding in the summed frame times.
    h.Step(7);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(DelayedActionsTest, PendingActionsAreDroppedWithTheirHost) {
    int ran = 0;
    DelayedActions::ActionDelayed([&] { ++ran; }, 0.1f);
    DelayHost::instance()->sceneObject().SetActive(false);
    h.Step(20);
    EXPECT_EQ(ran, 0);
    DelayedActions::ActionDelayed([&] { ++ran; }, 0.1f);  // a new active host is made
    h.Step(20);
    EXPECT_EQ(ran, 1);
}

TEST_F(DelayedActionsTest, DelayedSetActiveStillAppliesAfterAnImmediateReactivation) {
    SceneObject* panel = h.scene.CreateObject("panel");
    // 0.2 s is 12 frames, so the object must still be active after 6 steps and inactive after 13.
    // Switching it off and on in between doesn't cancel the request.
    SceneObjectExtension::SetActive(*panel, false, 0.2f);
    panel->SetActive(false);
    panel->SetActive(true);
    h.Step(6);
    EXPECT_TRUE(panel->activeSelf());
    h.Step(7);
    EXPECT_FALSE(panel->activeSelf());

    SceneObject* gone = h.scene.CreateObject("gone");
    SceneObjectExtension::SetActive(*gone, false, 0.1f);
    h.scene.Destroy(gone);
    h.Step(10);  // a destroyed target is skipped, not touched
}

TEST_F(DelayedActionsTest, AParticleEffectSwitchesOffOneFullDurationAfterEachActivation) {
    // Created inactive, so the duration is already set when the effect is first activated.
    SceneObject* spark = h.scene.CreateObject("spark", nullptr, false);
    spark->AddComponent<ParticleSystem>()->main.duration = 0.5f;
    spark->AddComponent<DisableParticleSystem>();
    spark->SetActive(true);
    h.Step(15);
    spark->SetActive(false);  // switched off early
    spark->SetActive(true);
    // The count starts afresh at the second activation: 0.5 s is 30 frames. Had the first
    // countdown survived, the effect would go off after the 15 that remained of it.
    EXPECT_EQ(h.StepUntil([&] { return !spark->activeSelf(); }), 30);
}

}  // namespace
}  // namespace orb::test
