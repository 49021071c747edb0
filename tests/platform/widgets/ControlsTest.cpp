/*
 * Drives the UI controls with simulated pointer input and checks what they report and where they
 * end up. The fixture supplies a canvas, a field beneath the controls that counts the presses
 * reaching it, and helpers that press, move, release and run frames. Input is given in canvas
 * coordinates with y pointing up, so the expected numbers follow from the layout. ScrollList adds
 * a ready-made list on top of that. Layout, coasting and fades advance with frames, so a test has
 * to step before it reads their results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/VerticalLayoutGroup.h"
#include "platform/widgets/WidgetFixture.h"

namespace orb::test {
namespace {

using Controls = WidgetFixture;

TEST_F(Controls, TabsInAGroupSwitchEachOtherOffAndTheOneOnStaysOn) {
    auto* group = h.scene.CreateObject("tabs", &canvas->sceneObject())->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> changes;
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 3; ++i) {
        // The tabs are placed at x 20, 188 and 356, so the clicks at x 200 go to the second one.
        Button* face =
            MakeButton("tab" + std::to_string(i), {20.0f + 210.0f * static_cast<float>(i) * 0.8f, 20});
        auto* toggle = face->sceneObject().AddComponent<Toggle>();
        face->setEnabled(false);  // the toggle alone takes the click
        toggle->setGroup(group);
        // The index is captured by value because the callbacks run after the loop variable is
        // gone; the list of changes outlives them and is captured by reference.
        subscriptions.push_back(toggle->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); }));
        tabs.push_back(toggle);
    }
    // Switching the first tab on is preparation; its change is cleared so that the list holds the
    // effects of the click alone.
    tabs[0]->setIsOn(true);
    changes.clear();

    // The old tab reports off before the new one reports on, so a listener never hears of two tabs
    // being on.
    Click({200, 60});  // the second tab
    EXPECT_EQ(group->ActiveToggle(), tabs[1]);
    EXPECT_EQ(changes, (std::vector<std::string>{"0 off", "1 on"}));
    changes.clear();
    Click({200, 60});  // again: it stays on, nothing changes
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_TRUE(changes.empty());

    // With this allowed, a click on the active tab turns it off and the group may be left with
    // none.
    group->setAllowSwitchOff(true);
    Click({200, 60});
    EXPECT_FALSE(group->AnyTogglesOn());
}

// The fill's width is the bar's width times the value: 400 * 0.25 = 100. Values are clamped, so 7
// becomes 1. NaN becomes 0; it compares false with everything, so a plain clamp would let it
// through.
TEST_F(Controls, ASliderStretchesItsFillToItsValue) {
    RectTransform* bar = UiFactory::Element(h.scene, "bar", &canvas->sceneObject());
    UiFactory::Place(*bar, {0, 0}, {0, 0}, {400, 40});
    auto* slider = bar->sceneObject().AddComponent<Slider>();
    RectTransform* fill = UiFactory::Element(h.scene, "fill", &bar->sceneObject());
    slider->setFillRect(fill);
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(fill->canvasRect().size.x, 100.0f);
    slider->setValue(7.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    slider->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// A list of twelve rows of 100 units in a viewport 300 high at the screen's bottom.
class ScrollList : public WidgetFixture {
  protected:
    // Builds the frame, the viewport stretched over it and the content inside the viewport, which
    // grows with its rows. The fixture's own set-up has to run first, as the canvas used here
    // comes from it.
    void SetUp() override {
        WidgetFixture::SetUp();
        Image* frame = UiFactory::Panel(h.scene, "list", &canvas->sceneObject(), Color::gray());
        UiFactory::Place(*frame->rectTransform(), {0, 0}, {0, 0}, {540, 300});
        scroll = frame->sceneObject().AddComponent<ScrollRect>();
        RectTransform* viewport = UiFactory::Element(h.scene, "viewport", &frame->sceneObject());
        UiFactory::Stretch(*viewport);
        RectTransform* content = UiFactory::Element(h.scene, "content", &viewport->sceneObject());
        auto* layout = content->sceneObject().AddComponent<VerticalLayoutGroup>();
        layout->setSpacing(10);
        // Left, right, top and bottom, as the expected positions below show.
        layout->setPadding({20, 20, 10, 10});
        layout->setFitHeightToChildren(true);
        scroll->setViewport(viewport);
        scroll->setContent(content);
        for (int i = 0; i < 12; ++i) {
            Button* row = MakeButton("row" + std::to_string(i), {}, &content->sceneObject());
            row->AddListener([this, i] { clicked.push_back(i); });
            rows.push_back(row);
        }
        // The rows are created without a position; the layout gives them one during a frame, so
        // RowRect would be of no use before it.
        Frame();  // laid out
    }
    Rect RowRect(int i) {
        return rows[static_cast<size_t>(i)]->sceneObject().GetComponent<RectTransform>()->canvasRect();
    }

    ScrollRect* scroll = nullptr;
    std::vector<Button*> rows;
    std::vector<int> clicked;
};

TEST_F(ScrollList, TheLayoutStacksTheRowsFromTheTopAndTheContentHoldsThemAll) {
    // 10 + 1200 + 110 + 10 is a content height of 1330; less the 300 of the viewport that leaves
    // 1030 to scroll.
    EXPECT_FLOAT_EQ(scroll->maxScroll(), 10 + 12 * 100 + 11 * 10 + 10 - 300.0f);
    // The viewport's top is at 300, so row 0 spans 190 to 290 and the click at 240 hits it. Its
    // width is 540 less 20 on either side.
    EXPECT_EQ(RowRect(0).min, Vector2(20, 300 - 10 - 100));
    EXPECT_EQ(RowRect(0).size, Vector2(500, 100));
    EXPECT_FLOAT_EQ(RowRect(1).max().y, RowRect(0).min.y - 10);
    Click({270, 240});
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}

TEST_F(ScrollList, DraggingScrollsWithoutClickingAndHiddenRowsCannotBeHit) {
    Press({270, 240});
    // The pointer travels 200 units up in steps of 20 and leaves the viewport at 300 on the way;
    // the drag goes on regardless. The release must not count as a click on the row where it
    // began.
    for (int y = 260; y <= 440; y += 20) {
        MoveTo({270, static_cast<float>(y)});
    }
    EXPECT_TRUE(scroll->dragging());
    Release({270, 440});
    EXPECT_TRUE(clicked.empty());
    EXPECT_GT(scroll->scrollPosition(), 150.0f);

    // Coasting on, slower and slower, then at rest.
    const float released = scroll->scrollPosition();
    Frame();
    EXPECT_GT(scroll->scrollPosition(), released);
    // At most 600 frames, so a list that never came to rest would end the wait and not hang the
    // test.
    h.StepUntil([&] { return scroll->velocity() == 0.0f; }, 600);
    EXPECT_LE(scroll->scrollPosition(), scroll->maxScroll());

    // Row 0 now lies above the viewport, under the clip: a press there is not on the list.
    scroll->setScrollPosition(300);
    // At position 300 the rows stand 300 higher and row 2 spans 270 to 370. The click at 320 is
    // within that but above the viewport, so it passes through to the field.
    Frame();
    Click({270, 320});
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(field->presses, 1);
}

TEST_F(ScrollList, AListThatCameToRestCoastsAgainAfterTheNextDrag) {
    // A short drag, 30 units in six moves, that leaves the list with speed but far from its end.
    const auto fling = [this] {
        Press({270, 240});
        for (int y = 245; y <= 270; y += 5) {
            MoveTo({270, static_cast<float>(y)});
        }
        Release({270, 270});
    };
    fling();
    h.StepUntil([&] { return scroll->velocity() == 0.0f; }, 600);
    const float rested = scroll->scrollPosition();
    // Thirty idle frames make sure that the list is at rest before the second drag, and that
    // resting doesn't make it drift.
    h.Step(30);
    ASSERT_EQ(scroll->scrollPosition(), rested);
    ASSERT_LT(rested, scroll->maxScroll() / 2) << "room for the second drag";

    fling();
    const float released = scroll->scrollPosition();
    EXPECT_GT(released, rested);
    Frame();
    EXPECT_GT(scroll->scrollPosition(), released) << "the second drag's speed carries on too";
}

// Turning the wheel towards negative y moves down the list. The pointer is put over the list
// first, since the wheel acts on what lies under it. Turns past either end stop exactly at 0 or at
// maxScroll.
TEST_F(ScrollList, TheWheelScrollsByStepsWithinTheEnds) {
    Input::InjectMouseMove({270, 150});
    Input::InjectMouseWheel({0, -2});
    Frame();
    EXPECT_FLOAT_EQ(scroll->scrollPosition(), 2 * ScrollRect::kWheelStep);
    Input::InjectMouseWheel({0, 10});
    Frame();
    EXPECT_FLOAT_EQ(scroll->scrollPosition(), 0.0f);
    Input::InjectMouseWheel({0, -100});
    Frame();
    EXPECT_FLOAT_EQ(scroll->scrollPosition(), scroll->maxScroll());
}

// One blocker serves the whole layer and sits right below the topmost open panel. Clicks that miss
// the panel end there: neither the button behind nor the field gets them.
TEST_F(Controls, TheModalLayerBlocksEverythingUnderItsTopPanel) {
    Button* hud = MakeButton("hud", {100, 100});
    int hudClicks = 0;
    hud->AddListener([&] { ++hudClicks; });
    RectTransform* layerRect = UiFactory::Element(h.scene, "modal", &canvas->sceneObject());
    UiFactory::Stretch(*layerRect);
    auto* layer = layerRect->sceneObject().AddComponent<ModalLayer>();
    Button* first = MakeButton("first", {100, 400}, &layerRect->sceneObject());
    Button* second = MakeButton("second", {100, 600}, &layerRect->sceneObject());
    first->sceneObject().SetActive(false);
    second->sceneObject().SetActive(false);
    int firstClicks = 0;
    first->AddListener([&] { ++firstClicks; });

    layer->Open(&first->sceneObject());
    Click({150, 150});
    Click({150, 450});
    EXPECT_EQ(hudClicks, 0);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(field->presses, 0);

    layer->Open(&second->sceneObject());  // the first one is now under the blocker too
    Click({150, 450});
    EXPECT_EQ(firstClicks, 1);
    // Closing the top panel puts the blocker back under the first one, which takes clicks again.
    layer->Close(&second->sceneObject());
    Click({150, 450});
    EXPECT_EQ(firstClicks, 2);
    layer->Close(&first->sceneObject());
    // With no panel open the blocker is out of the way and the button behind works.
    Click({150, 150});
    EXPECT_EQ(hudClicks, 1);
    EXPECT_EQ(layer->openCount(), 0);
}

TEST_F(Controls, AModalLayerFadesItsPanelsInAndNeverLeavesOneSeeThrough) {
    RectTransform* layerRect = UiFactory::Element(h.scene, "modal", &canvas->sceneObject());
    UiFactory::Stretch(*layerRect);
    auto* layer = layerRect->sceneObject().AddComponent<ModalLayer>();
    layer->setFadeSeconds(0.2f);
    RectTransform* first = UiFactory::Element(h.scene, "first", &layerRect->sceneObject());
    RectTransform* second = UiFactory::Element(h.scene, "second", &layerRect->sceneObject());
    first->sceneObject().SetActive(false);
    second->sceneObject().SetActive(false);
    RectTransform& veil = *layer->blocker()->sceneObject().GetComponent<RectTransform>();
    // Four frames of 0.05 s make up the fade of 0.2 s, so two steps land in the middle of it and
    // five are past its end.
    h.frameTime = 0.05f;

    layer->Open(&first->sceneObject());
    EXPECT_EQ(first->alpha(), 0.0f);
    EXPECT_EQ(veil.alpha(), 0.0f);
    h.Step(2);
    EXPECT_GT(veil.alpha(), 0.0f);
    EXPECT_LT(first->alpha(), 1.0f);

    // Opened over it mid-fade: the one under it and the veil are whole at once, only the new one fades.
    layer->Open(&second->sceneObject());
    EXPECT_EQ(first->alpha(), 1.0f);
    EXPECT_EQ(veil.alpha(), 1.0f);
    EXPECT_EQ(second->alpha(), 0.0f);
    h.Step(1);
    // Closed after one frame, in the middle of its own fade. The panel below and the veil must not
    // be pulled along by it.
    layer->Close(&second->sceneObject());
    h.Step(5);
    EXPECT_EQ(first->alpha(), 1.0f);
    EXPECT_EQ(veil.alpha(), 1.0f);

    // Reopening a panel whose fade was cut short has to fade it in fully, not leave it at the
    // alpha where it stopped.
    layer->Open(&second->sceneObject());
    h.Step(5);
    EXPECT_EQ(second->alpha(), 1.0f);
}

TEST_F(Controls, TweensAndAnimatorClipsRunInRealTimeWhileTheGameIsPaused) {
    RectTransform* panel = UiFactory::Element(h.scene, "panel", &canvas->sceneObject());
    panel->setAlpha(0.0f);
    // A time scale of 0 is the pause: scaled time stands still, so the fade can move on real time
    // alone.
    h.scene.clock().setTimeScale(0.0f);
    h.frameTime = 0.05f;
    panel->StartRoutine(Tween::Fade(panel->RefTo(panel), 1.0f, 0.2f));
    // Two frames of 0.05 s are half of the 0.2 s fade; the three after that carry it past the end,
    // where alpha stops at exactly 1.
    h.Step(2);
    EXPECT_GT(panel->alpha(), 0.0f);
    EXPECT_LT(panel->alpha(), 1.0f);
    h.Step(3);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);

    auto* animator = panel->sceneObject().AddComponent<UiAnimator>();
    std::vector<std::string> played;
    // A clip of 0.1 s at 0.05 s a frame is called with 0, 0.5 and 1, so the start and the end are
    // both played. The numbers are compared as text, to six decimals.
    animator->AddClip("show", 0.1f, [&](float t) { played.push_back("show " + std::to_string(t)); });
    animator->AddClip("hide", 0.1f, [&](float t) { played.push_back("hide " + std::to_string(t)); });
    // Ties the flag to two clips: a change to true plays the first, a change to false the second.
    animator->BindBool("visible", "show", "hide");
    animator->SetBool("visible", true);
    h.Step(3);
    animator->SetBool("visible", true);  // unchanged: nothing plays
    animator->SetBool("visible", false);
    h.Step(3);
    EXPECT_EQ(played, (std::vector<std::string>{"show 0.000000", "show 0.500000", "show 1.000000",
                                                "hide 0.000000", "hide 0.500000", "hide 1.000000"}));
}

}  // namespace
}  // namespace orb::test
