/*
 * Checks which element receives a press, click or drag, and what is left for the field behind the
 * interface. Input is injected through the fixture, each step runs a frame, and the tests then
 * compare three witnesses: the button's listener count, its pressed state, and what the field's
 * spy could read in its own update. Overlap, blockers, dragging, touches and destruction are each
 * tried on top of the same plain press and release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetFixture.h"

namespace orb::test {
namespace {

// Records the drag notifications an element gets.
struct DragSpy : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> calls;
    Vector2 dragged;
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    // Summing the deltas lets a test check the whole distance dragged, however many frames it was
    // split over.
    void OnDrag(PointerEventData& data) override {
        calls.push_back("drag");
        dragged += data.delta;
    }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

using PointerRouting = WidgetFixture;

// One press and release with its outcome. Clicks counts the button's listener calls;
// fieldSeesPress tells whether the press was left for the field to read.
struct Gesture {
    const char* name;
    Vector2 press;
    Vector2 release;
    bool interactable;
    int clicks;
    bool fieldSeesPress;
};

// WidgetFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class PointerGestures : public WidgetFixture, public ::testing::WithParamInterface<Gesture> {};

// The button covers (100, 100) to (300, 200).
TEST_P(PointerGestures, ClickOnlyWhenPressedAndReleasedOnAnInteractableButton) {
    Button* button = MakeButton("button", {100, 100});
    button->setInteractable(GetParam().interactable);
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    Press(GetParam().press);
    MoveTo(GetParam().release);
    Release(GetParam().release);

    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(field->presses, GetParam().fieldSeesPress ? 1 : 0);
    EXPECT_FALSE(button->pressed());
}

// The Disabled row expects neither a click nor a press on the field: a button that can't be used
// still covers what is behind it. In PressedBesideReleasedOn the press belongs to the field, and
// sliding onto the button before letting go doesn't make a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerGestures,
    ::testing::Values(Gesture{"TapOnButton", {150, 150}, {150, 150}, true, 1, false},
                      Gesture{"SlideWithinButton", {110, 110}, {290, 190}, true, 1, false},
                      Gesture{"ReleasedOffTheButton", {150, 150}, {400, 500}, true, 0, false},
                      Gesture{"PressedBesideReleasedOn", {400, 500}, {150, 150}, true, 0, true},
                      Gesture{"Disabled", {150, 150}, {150, 150}, false, 0, false},
                      Gesture{"OnTheField", {400, 500}, {400, 500}, true, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerRouting, ThePressedButtonLooksPressedUntilReleasedAndItsFaceMovesDown) {
    Button* button = MakeButton("button", {100, 100});
    auto* rect = button->sceneObject().GetComponent<RectTransform>();
    Press({150, 150});
    EXPECT_TRUE(button->pressed());
    // Canvas y points up, so a negative offset moves the face down.
    EXPECT_EQ(rect->renderOffset(), Vector2(0, -Button::kPressDepth));
    MoveTo({500, 900});  // captured: still pressed while the pointer is away
    EXPECT_TRUE(button->pressed());
    Release({500, 900});
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(rect->renderOffset(), Vector2());
}

TEST_F(PointerRouting, TheTopMostElementTakesThePressAndAModalBlockerStopsWhatIsUnder) {
    Button* under = MakeButton("under", {100, 100});
    // Covers (150, 120) to (350, 220), so (200, 150) is inside both buttons while (110, 105) is
    // inside the lower one alone. Being created later puts it on top.
    Button* over = MakeButton("over", {150, 120});
    int underClicks = 0;
    int overClicks = 0;
    under->AddListener([&] { ++underClicks; });
    over->AddListener([&] { ++overClicks; });
    Click({200, 150});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);

    // A full-screen blocker created last lies over both.
    Image* blocker = UiFactory::Panel(h.scene, "blocker", &canvas->sceneObject(), Color::clear());
    // The blocker's colour is fully clear, yet it must still take hits: being seen and being hit
    // are separate matters.
    UiFactory::Stretch(*blocker->rectTransform());
    Click({200, 150});
    Click({110, 105});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(field->presses, 0);

    blocker->sceneObject().SetActive(false);
    Click({110, 105});
    EXPECT_EQ(underClicks, 1);
}

TEST_F(PointerRouting, LabelsAndElementsThatLetHitsPassDoNotTakeThePress) {
    Button* button = MakeButton("button", {100, 100});
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Text* label = UiFactory::Label(h.scene, "label", &canvas->sceneObject(), "over the button", 30);
    // Exactly the button's rectangle, and created after it, so the label is the upper element at
    // the point clicked.
    UiFactory::Place(*label->rectTransform(), {0, 0}, {100, 100}, {200, 100});
    Click({150, 150});
    EXPECT_EQ(clicks, 1);

    // With hits let through, the same click passes the button and reaches the field. The count of
    // 1 below also shows that the earlier click never got there.
    button->sceneObject().GetComponent<RectTransform>()->setBlocksRaycasts(false);
    Click({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field->presses, 1);
}

TEST_F(PointerRouting, ADragTakesThePressFromAButtonInsideAList) {
    Image* list = UiFactory::Panel(h.scene, "list", &canvas->sceneObject(), Color::gray());
    UiFactory::Place(*list->rectTransform(), {0, 0}, {0, 0}, {540, 400});
    auto* drag = list->sceneObject().AddComponent<DragSpy>();
    // The row is a child of the list, which has the drag handlers, so a press on the button can
    // turn into a drag of its parent.
    Button* button = MakeButton("row", {100, 100}, &list->sceneObject());
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    Press({150, 150});
    MoveTo({150, 153});  // under the threshold: still a press
    EXPECT_TRUE(button->pressed());
    EXPECT_TRUE(drag->calls.empty());
    MoveTo({150, 190});
    EXPECT_FALSE(button->pressed());
    MoveTo({150, 220});
    Release({150, 220});

    EXPECT_EQ(clicks, 0);
    // The move to 190 crosses the threshold and gives both begin and the first drag in one frame.
    // The deltas are 190 - 153 = 37 and 220 - 190 = 30, together 67 of the 70 pixels moved.
    EXPECT_EQ(drag->calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The movement from where the drag began: the few pixels under the threshold stay with the press.
    EXPECT_EQ(drag->dragged, Vector2(0, 67));
}

TEST_F(PointerRouting, TouchesOnTheInterfaceLeaveTheFieldsTouchList) {
    Button* button = MakeButton("button", {100, 100});
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    // Both fingers go down before a single frame, so the two touches must be told apart within one
    // update.
    Input::InjectTouchDown(1, {150, 150});
    Input::InjectTouchDown(2, {400, 600});
    Frame();
    EXPECT_EQ(field->touchesSeen, 1);  // only the finger on the field
    EXPECT_TRUE(button->pressed());
    Input::InjectTouchUp(1, {150, 150});
    Input::InjectTouchUp(2, {400, 600});
    Frame();
    EXPECT_EQ(clicks, 1);

    // A cancelled touch never clicks.
    Input::InjectTouchDown(3, {150, 150});
    Frame();
    // Released where it was pressed, which would be a click were it not for the cancelled flag.
    Input::InjectTouchUp(3, {150, 150}, true);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, AButtonDestroyedWhilePressedIsForgottenSafely) {
    Button* button = MakeButton("button", {100, 100});
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Press({150, 150});
    // The pointer variable must not be used after this. The release comes a frame later, over the
    // spot where the button was, and the held press must neither click nor pass on to the field.
    h.scene.Destroy(&button->sceneObject());
    Frame();
    Release({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(field->presses, 0);
}

}  // namespace
}  // namespace orb::test
