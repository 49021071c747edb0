/*
 * Checks how touches, mouse buttons and the wheel turn into per-frame state. BeginFrame opens a
 * frame and ages what the last one left; events injected or translated from SDL after it change
 * the current frame, and the queries read the result. All of this state is static, so the fixture
 * resets it around each test and sets the screen size that positions are scaled by.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace orb::test {
namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(540, 960);
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, AFingerBeginsThenRestsMovesAndEnds) {
    Input::BeginFrame();
    Input::InjectTouchDown(7, {100, 200});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::BeginFrame();
    Input::InjectTouchMove(7, {103, 200});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 0));

    Input::BeginFrame();
    Input::InjectTouchUp(7, {103, 200});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // A lifted finger stays listed for the frame it ended in, so that its last phase can be read,
    // and goes with the next frame.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AFrameIsIdleOnlyWithNoButtonWheelOrFingerAndTurnsIdleOnceTheyAreGone) {
    struct Case {
        const char* what;
        void (*act)();
        bool idleNextFrame;
    };
    const Case cases[] = {
        {"a click",
         [] {
             // Press and release fall in one frame: nothing is held afterwards, yet the frame must
             // not count as idle.
             Input::InjectMouseButton(true, {1, 1});
             Input::InjectMouseButton(false, {1, 1});
         },
         true},
        {"a held button",
         [] {
             Input::InjectMouseButton(true, {1, 1});
         },
         false},
        {"the wheel",
         [] {
             Input::InjectMouseWheel({0, 1});
         },
         true},
        {"a tap",
         [] {
             Input::InjectTouchDown(3, {5, 5});
             Input::InjectTouchUp(3, {5, 5});
         },
         true},
        {"a resting finger",
         [] {
             Input::InjectTouchDown(4, {5, 5});
         },
         false},
    };
    for (const Case& c : cases) {
        // Without this, the button or finger a case leaves down would keep the next case from
        // starting idle.
        Input::Reset();
        Input::BeginFrame();
        ASSERT_TRUE(Input::idle()) << c.what;
        Input::InjectMouseMove({9, 9});
        EXPECT_TRUE(Input::idle()) << "a moving pointer alone is no input";
        c.act();
        EXPECT_FALSE(Input::idle()) << c.what;
        Input::BeginFrame();
        EXPECT_EQ(Input::idle(), c.idleNextFrame) << c.what;
    }
}

TEST_F(InputTest, TheMouseButtonIsDownForOneFrameAndHeldUntilReleased) {
    Input::BeginFrame();
    Input::InjectMouseButton(true, {10, 20});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectMouseButton(false, {10, 20});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, PlatformTouchesArriveFlippedToYUpAndNeverAsMouseClicksWhenAskedSo) {
    Input::setSimulateMouseWithTouches(false);
    Input::BeginFrame();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Input::ProcessEvent(finger);
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.button = SDL_BUTTON_LEFT;
    // SDL gives this id to mouse events it makes up from touches, which is how they can be told
    // from a real mouse.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    Input::ProcessEvent(synthetic);

    ASSERT_EQ(Input::touchCount(), 1);
    // SDL's finger coordinates run from 0 to 1 with y downwards: 0.5 * 540 = 270 and (1 - 0.25) *
    // 960 = 720.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 720));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
}  // namespace orb::test
