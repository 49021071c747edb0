/*
 * Drives a real InputController with injected touches and mouse clicks and reads the result off
 * the health of a circle at the origin. The fixture builds the scene, the camera and that circle;
 * a test then adds the controller and usually hands Run() the input for each frame, getting back
 * the frames in which the circle was hit. Gaps between hits are compared with the cooldown, with
 * two frames of slack. Boosters run on _clock but the cooldown on stepped frames, so a test can
 * end a booster without using up the cooldown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "combat/CombatFixture.h"
#include "combat/InputController.h"
#include "economy/TouchUpgradeable.h"

namespace orb::test {
namespace {

class InputControllerFixture : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        AddCamera();
        // With 1e9 hit points the circle outlives the taps of these tests, which deal 1 or 10
        // each.
        target = AddCircle({0.0f, 0.0f}, 0.5f, 1e9);
        StandUp();
    }
    // The new controller replaces the one in input but does not remove it from the scene; a test
    // that adds a second one destroys the first itself.
    InputController* AddInput(int32_t damage = 1) {
        InputControllerSettings settings;
        settings.touch.damageBase = damage;
        input = scene().CreateObject("Input")->AddComponent<InputController>(settings);
        return input;
    }
    // Runs frames, handing each its input, and notes the frames (counted from 0) in which the target was hit.
    std::vector<int> Run(int frames, const std::function<void(int)>& inject) {
        std::vector<int> hits;
        for (int frame = 0; frame < frames; ++frame) {
            // Health is compared once per frame, so several hits within one frame count as one.
            const double before = target->healthCurrent();
            Frame([&] { inject(frame); });
            if (target->healthCurrent() < before) {
                hits.push_back(frame);
            }
        }
        return hits;
    }
    static float Seconds(int frames) { return static_cast<float>(frames) * kFrame; }
    // About 0.14 from the centre of a circle of radius 0.5, converted because Input takes screen
    // points.
    Vector2 onTarget() { return ScreenOf({0.1f, -0.1f}); }

    Circle* target = nullptr;
    InputController* input = nullptr;
};

TEST_F(InputControllerFixture, RestingInputHitsAgainInTheFirstFrameAfterEachCooldown) {
    struct Case {
        const char* name;
        bool mouse;
    };
    for (const Case c : {Case{"finger", false}, Case{"mouse", true}}) {
        AddInput();
        EXPECT_FALSE(Input::simulateMouseWithTouches()) << "touches never also act as clicks";
        const Vector2 at = onTarget();
        // The press is injected in frame 0 alone and counts as held until the release after the
        // run. Gaps of exactly 12 frames (0.2 s) throughout would put a sixth hit at frame 60; 13
        // frames give 0, 13, 26, 39 and 52.
        const std::vector<int> hits = Run(61, [&](int frame) {
            if (frame == 0) {
                c.mouse ? Input::InjectMouseButton(true, at) : Input::InjectTouchDown(1, at);
            }
        });
        ASSERT_EQ(hits.size(), 5u) << c.name;
        EXPECT_EQ(hits[0], 0) << c.name << ": at once";
        for (size_t i = 1; i < hits.size(); ++i) {
            const float gap = Seconds(hits[i] - hits[i - 1]);
            EXPECT_GE(gap, 0.2f) << c.name;
            EXPECT_LE(gap, 0.2f + 2.0f * kFrame) << c.name;
        }
        Frame([&] { c.mouse ? Input::InjectMouseButton(false, at) : Input::InjectTouchUp(1, at); });
        // Leaves a single controller reading the input in the next case, and one with no cooldown
        // pending.
        scene().Destroy(&input->sceneObject());
        Step(20);
    }
}

TEST_F(InputControllerFixture, CooldownFollowsTheTapSpeedBoosterAtOnceEvenWhileItRuns) {
    struct Case {
        const char* name;
        bool activeAtStart;
        // Frame after the first hit at which the booster starts (or ends, when it was active); -1: never.
        int changeAt;
        float cooldown;
    };
    const Case cases[] = {
        {"no booster", false, -1, 0.2f},
        {"started 0.05 s into the cooldown", false, 3, 0.1f},
        {"ended 0.05 s into the cooldown", true, 3, 0.2f},
    };
    AddInput();
    TimeBonus* speed = input->touchStats()->boosterSpeed();
    for (const Case& c : cases) {
        if (c.activeAtStart) {
            speed->RenewTime(60);
        }
        const Vector2 at = onTarget();
        const std::vector<int> hits = Run(30, [&](int frame) {
            if (frame == 0) {
                Input::InjectTouchDown(1, at);
            }
            // Frames count from 0, so a changeAt of -1 never matches.
            if (frame == c.changeAt) {
                // Moving the clock 61 s ends the 60 s booster but must not end the cooldown, which
                // still has to last its full 0.2 s.
                c.activeAtStart ? _clock.Advance(61.0) : speed->RenewTime(60);
            }
        });
        ASSERT_GE(hits.size(), 2u) << c.name;
        const float gap = Seconds(hits[1] - hits[0]);
        EXPECT_GE(gap, c.cooldown) << c.name;
        EXPECT_LE(gap, c.cooldown + 2.0f * kFrame) << c.name;
        Frame([&] { Input::InjectTouchUp(1, at); });
        // Ends a booster the case may have left running; the 20 frames below then outlast the
        // longer cooldown.
        _clock.Advance(61.0);
        Step(20);
    }
}

TEST_F(InputControllerFixture, MovingFingerDealsNothingUntilItRests) {
    AddInput();
    // Lands on empty field, slides onto the circle and across it, then rests.
    const std::vector<int> hits = Run(30, [&](int frame) {
        // The circle's edge at x = -0.5 is reached in frame 15, so frames 15 to 20 are on it and
        // still must not hit. From frame 21 the injected move repeats the same point, which counts
        // as resting. The next hit would be due at frame 33 at the earliest, after the run.
        const Vector2 at = ScreenOf({-2.0f + 0.1f * static_cast<float>(std::min(frame, 20)), 0.0f});
        if (frame == 0) {
            Input::InjectTouchDown(1, at);
        } else {
            Input::InjectTouchMove(1, at);
        }
    });
    // Frame 20 is the last move (to x = 0, on the circle); frame 21 rests there.
    EXPECT_EQ(hits, std::vector<int>{21});
}

TEST_F(InputControllerFixture, SecondFingerThatLandsForcesAHitInsideTheCooldownAndRestartsIt) {
    AddInput();
    const Vector2 at = onTarget();
    const std::vector<int> hits = Run(30, [&](int frame) {
        if (frame == 0) {
            Input::InjectTouchDown(1, at);
        }
        if (frame == 3) {
            Input::InjectTouchDown(2, ScreenOf({-0.2f, 0.2f}));
        }
    });
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[1], 3);
    // Had the cooldown still run from frame 0, the next hit would come around frame 12, only 0.15
    // s after the second finger's.
    const float gap = Seconds(hits[2] - hits[1]);
    EXPECT_GE(gap, 0.2f) << "the resting fingers wait for the cooldown the second finger restarted";
    EXPECT_LE(gap, 0.2f + 2.0f * kFrame);
}

TEST_F(InputControllerFixture, AreaTapHitsNeighboursOnlyWhileTheTapSizeBoosterRuns) {
    Circle* near = AddCircle({1.5f, 0.0f}, 0.5f, 1e6);
    // Its centre lies 2.5 from the tapped circle, beyond the radius of 2, but its edge reaches in.
    Circle* reaching = AddCircle({0.0f, 2.5f}, 0.6f, 1e6);
    Circle* far = AddCircle({4.0f, 0.0f}, 0.5f, 1e6);
    StandUp();
    AddInput(10);
    // The plain pass comes first because the booster, once started, is not ended here. The second
    // landing follows the first by two frames, so it also has to hit inside the cooldown.
    for (const bool boosted : {false, true}) {
        for (Circle* circle : {target, near, reaching, far}) {
            circle->SetHealth(1e6);
        }
        if (boosted) {
            input->touchStats()->boosterSize()->RenewTime(60);
        }
        Frame([&] { Input::InjectTouchDown(1, onTarget()); });
        Frame([&] { Input::InjectTouchUp(1, onTarget()); });

        EXPECT_DOUBLE_EQ(Taken(target), 10.0);
        EXPECT_DOUBLE_EQ(Taken(near), boosted ? 1.0 : 0.0);
        // 10 × ((2.5 − 2) / 2) × 0.75
        EXPECT_NEAR(Taken(reaching), boosted ? 1.875 : 0.0, 1e-6);
        EXPECT_DOUBLE_EQ(Taken(far), 0.0);
    }
}

}  // namespace
}  // namespace orb::test
