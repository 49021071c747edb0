/*
 * Exercises the interactive parts of the interface in headless scenes, from held buttons and tabs
 * to colour loops, rotation and popups. Tests on the widget fixture go through simulated pointer
 * input on a laid-out canvas, while others call a component's methods directly and step the scene
 * by a chosen frame time. What is observed are listener calls, label colours, captured log lines
 * and the events a spy platform receives. The data folder's root and the current dialog are shared
 * by the whole process, so the tests that change them also check or restore them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/EventTracker.h"
#include "analytics/TrackingPlatform.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/services/InGameDialog.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/VerticalLayoutGroup.h"
#include "platform/widgets/WidgetFixture.h"
#include "ui/GameUtils.h"
#include "ui/PointerDownHandler.h"
#include "ui/PointerHandler.h"
#include "ui/SlotTextResult.h"
#include "ui/TabToggle.h"
#include "ui/UIRotate.h"

namespace orb::test {
namespace {

struct HoldCase {
    const char* name;
    int holdFrames;       // frames of 0.02 s between press and release
    float movedPixels;    // how far the finger drags the list up during the hold
    int clicks;           // the button's listeners over the whole press
    int firstClickFrame;  // frames after the press at which the first one ran (-1: none)
};

// A button carrying the handler, in a scroll list, stepped at 0.02 s a frame.
class HeldPress : public WidgetFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldPress, HeldStillItActsAfterATenthOnceAQuickTapIsTheButtonsOwnAndAScrollActsNot) {
    h.frameTime = 0.02f;
    Image* frame = UiFactory::Panel(h.scene, "list", &canvas->sceneObject(), Color::gray());
    UiFactory::Place(*frame->rectTransform(), {0, 0}, {0, 0}, {540, 300});
    auto* scroll = frame->sceneObject().AddComponent<ScrollRect>();
    RectTransform* content = UiFactory::Element(h.scene, "content", &frame->sceneObject());
    content->sceneObject().AddComponent<VerticalLayoutGroup>()->setFitHeightToChildren(true);
    scroll->setViewport(frame->rectTransform());
    scroll->setContent(content);
    Button* button = nullptr;
    // Six rows are taller together than the 300 high viewport, which gives the drag something to
    // scroll.
    for (int i = 0; i < 6; ++i) {
        Button* row = MakeButton("row" + std::to_string(i), {}, &content->sceneObject());
        // Keeps the first row, the one under the press at y 250.
        button = button ? button : row;
    }
    button->sceneObject().AddComponent<PointerDownHandler>();
    // The listener captures this counter by reference and so records the frame in which it ran.
    int frameNumber = 0;
    std::vector<int> clickFrames;
    button->AddListener([&] { clickFrames.push_back(frameNumber); });
    Frame();  // laid out: the first row spans y 200..300

    Press({270, 250});
    // The counter ends one past holdFrames, so a click raised by the release is recorded there: a
    // tap held for 2 frames clicks at 3.
    for (frameNumber = 1; frameNumber <= GetParam().holdFrames; ++frameNumber) {
        // The whole drag happens in the first turn, well before the fifth frame, at which a still
        // hold would act.
        if (frameNumber == 1 && GetParam().movedPixels != 0.0f) {
            MoveTo({270, 250 + GetParam().movedPixels});
        } else {
            Frame();
        }
    }
    // Released where the finger already is, so that letting go adds no movement of its own.
    Release({270, 250 + GetParam().movedPixels});
    // Another 0.2 s in which a second, late click would show up in the count.
    h.Step(10);

    ASSERT_EQ(static_cast<int>(clickFrames.size()), GetParam().clicks);
    if (GetParam().firstClickFrame >= 0) {
        EXPECT_NEAR(clickFrames.front(), GetParam().firstClickFrame, 1);
    }
}

// At 0.02 s a frame, 10 frames hold for 0.2 s: the click comes at about frame 5, a tenth of a
// second in, and the release must not add another. Two frames are only 0.04 s, so the click is the
// button's own on release. Twenty pixels of drag make the press a scroll, which clicks neither
// during the hold nor at its end.
INSTANTIATE_TEST_SUITE_P(Presses, HeldPress,
                         ::testing::Values(HoldCase{"HeldStillForAFifth", 10, 0.0f, 1, 5},
                                           HoldCase{"QuickTap", 2, 0.0f, 1, 3},
                                           HoldCase{"ScrolledDuringTheHold", 10, 20.0f, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointerDownHandlerTest, ADisabledButtonHeldStillDoesNothing) {
    SceneHarness h;
    auto* object = h.scene.CreateObject("button");
    auto* button = object->AddComponent<Button>();
    auto* handler = object->AddComponent<PointerDownHandler>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    button->setInteractable(false);
    PointerEventData data;
    handler->OnPointerDown(data);
    h.frameTime = 0.05f;
    // Five frames of 0.05 s make 0.25 s, well beyond the tenth of a second after which an enabled
    // button would have acted.
    h.Step(5);
    EXPECT_EQ(clicks, 0);
}

TEST(PointerHandlerTest, RaisesPressAndReleaseToItsSubscribers) {
    SceneHarness h;
    auto* handler = h.scene.CreateObject("element")->AddComponent<PointerHandler>();
    std::vector<std::string> heard;
    PointerEventData data;
    handler->OnPointerDown(data);  // nobody listens yet: nothing to do
    Subscription down = handler->SubscribeOnPointerDown([&] { heard.push_back("down"); });
    Subscription up = handler->SubscribeOnPointerUp([&] { heard.push_back("up"); });
    handler->OnPointerDown(data);
    handler->OnPointerUp(data);
    // The second release has no listener left, so "up" is heard only once.
    PointerHandler::Unsubscribe(up);
    handler->OnPointerUp(data);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
}

// Keeps the tab events the tracker sends.
class SpyPlatform : public TrackingPlatform {
  public:
    std::vector<std::string> sent;
    void Ready() { OnInitializationCompleted(); }

  protected:
    void LogEvent(const TrackingEvent& event) override {
        const auto& parameters = event.parameters();
        // Events without a tab_name are dropped, so whatever else the tracker sends cannot disturb
        // the expected list.
        const auto tab = parameters.find("tab_name");
        if (tab != parameters.end()) {
            sent.push_back(event.name + " " + tab->second);
        }
    }
};

class TabToggleTest : public WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The root is redirected before the analytics objects exist, so anything they store goes
        // to this fixture's own folder.
        DataFolder::SetRoot(folder.path());
        SceneObject* analytics = h.scene.CreateObject("Analytics");
        spy = analytics->AddComponent<SpyPlatform>();
        spy->Ready();
        analytics->AddComponent<EventTracker>(std::vector<TrackingPlatform*>{spy});
    }
    void TearDown() override {
        WidgetFixture::TearDown();
        // The root is process-wide; without this, later tests would go on using a folder that
        // belonged to this fixture.
        DataFolder::SetRoot({});
    }
    // A tab: a toggle in the group with an image and a label coloured by its state.
    TabToggle* MakeTab(const std::string& name, float x, ToggleGroup* group, bool on) {
        Button* face = MakeButton(name, {x, 20});
        // Only the button's image and placement are wanted: with the button component off, the
        // click is left to the toggle on the same object.
        face->setEnabled(false);
        SceneObject& object = face->sceneObject();
        object.SetActive(false);  // the tab wakes as the screen is built, with its toggle set
        auto* toggle = object.AddComponent<Toggle>();
        toggle->setGroup(group);
        // Set without notifying, so that building the screen does not count as switching a tab.
        toggle->SetIsOnWithoutNotify(on);
        auto* tab = object.AddComponent<TabToggle>();
        tab->image = object.GetComponent<Image>();
        tab->activeColor = Color::yellow();
        tab->inactiveColor = Color::gray();
        object.SetActive(true);
        return tab;
    }

    TempFolder folder;
    SpyPlatform* spy = nullptr;
};

TEST_F(TabToggleTest, TheFirstTabIsSilentAndEveryLaterSwitchIsReportedWithTheTabsName) {
    auto* group = h.scene.CreateObject("tabs")->AddComponent<ToggleGroup>();
    TabToggle* balls = MakeTab("BallsTab", 20, group, true);
    TabToggle* prestige = MakeTab("PrestigeTab", 260, group, false);
    EXPECT_EQ(balls->image->color(), Color::yellow());
    EXPECT_EQ(prestige->image->color(), Color::gray());
    EXPECT_TRUE(spy->sent.empty());
    // The tab that starts switched on is remembered without being reported; the silence ends with
    // the first switch after it.
    EXPECT_EQ(TabToggle::previousActiveTabToggle(), balls);

    // The first point lies on the tab placed at x 260, the second on the one at x 20. The group
    // switches the other tab off each time, but only the tab that comes on is reported, so two
    // clicks leave two entries.
    Click({300, 60});
    Click({60, 60});
    EXPECT_EQ(spy->sent,
              (std::vector<std::string>{"user_clicked_tab PrestigeTab", "user_clicked_tab BallsTab"}));
    EXPECT_EQ(balls->image->color(), Color::yellow());
    EXPECT_EQ(prestige->image->color(), Color::gray());

    // The same tab switched on again is reported again; a tab without graphics is only reported.
    balls->image = nullptr;
    // With the image gone, this call has nothing to colour and still adds the third event.
    balls->SetTabContentColor(true);
    EXPECT_EQ(spy->sent.back(), "user_clicked_tab BallsTab");
    EXPECT_EQ(spy->sent.size(), 3u);
}

TEST(SlotTextResultTest, LoopsThroughOtherColoursUntilStoppedWhite) {
    SceneHarness h;
    // A fixed seed makes the drawn colours the same in every run.
    Random::Seed(7);
    SceneObject* object = h.scene.CreateObject("result");
    auto* label = object->AddComponent<Text>();
    auto* result = object->AddComponent<SlotTextResult>();
    result->colors = {Color::red(), Color::green(), Color::blue()};
    result->intervalBetweenColors = 0.1f;
    result->setColor(Color::red());
    result->LoopColors();
    // The frame time equals the interval, so each step brings exactly one change of colour to
    // compare with the last.
    h.frameTime = 0.1f;
    Color last = label->color();
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(last, Color::white());
        h.Step();
        EXPECT_NE(label->color(), last);  // a new colour every interval, never the same twice
        last = label->color();
    }
    // Stopping turns the label white, and the three further steps would reveal a loop that was
    // still drawing.
    result->StopLoopingColors();
    h.Step(3);
    EXPECT_EQ(label->color(), Color::white());
}

TEST(SlotTextResultTest, WithNoOtherColourToDrawTheLabelKeepsItsColour) {
    SceneHarness h;
    SceneObject* object = h.scene.CreateObject("result");
    auto* label = object->AddComponent<Text>();
    auto* result = object->AddComponent<SlotTextResult>();
    label->setColor(Color::red());
    result->LoopColors();  // empty list
    // The list is filled while the loop is already running, with nothing but the label's present
    // colour. A draw repeated until it found a different one would never end here.
    result->colors = {Color::red(), Color::red()};
    h.Step(30);
    EXPECT_EQ(label->color(), Color::red());
}

TEST(RotationTest, TurnsAtItsSpeedWhateverTheFrameRate) {
    // Two seconds take about 60 frames at the first rate and 288 at the second; a turn by a fixed
    // angle per frame would end in different places.
    for (const float frameTime : {1.0f / 30.0f, 1.0f / 144.0f}) {
        SceneHarness h;
        h.frameTime = frameTime;
        SceneObject* spinner = h.scene.CreateObject("spinner");
        spinner->AddComponent<RectTransform>();
        auto* rotate = spinner->AddComponent<UIRotate>();
        SceneObject* wheel = h.scene.CreateObject("wheel");
        wheel->AddComponent<Rotation>(90.0f);
        // The small margin absorbs the rounding of summed frame times, which could otherwise cost
        // one frame more.
        h.StepUntil([&] { return h.scene.clock().time() >= 2.0 - 1e-4; });
        // Over 2 s, -40 degrees is -20 a second, the speed UIRotate has without being given one;
        // the wheel's 90 a second make 180.
        EXPECT_NEAR(rotate->rect->transform().localRotation(), -40.0f, 0.01f);
        EXPECT_NEAR(wheel->transform().localRotation(), 180.0f, 0.05f);
    }
}

TEST(GameUtilsTest, ShowPopupAsksTheDialogWithTheProductNameAndOneOk) {
    LogCapture log;
    GameUtils::ShowPopup("Rewarded video loading, please try again later");
    EXPECT_TRUE(log.Contains("Orbsmash"));
    EXPECT_TRUE(log.Contains("Rewarded video loading, please try again later"));
    EXPECT_TRUE(log.Contains("dismiss listener"));  // headless: dismissed at once
    // Being dismissed is not the same as being accepted, so the Ok callback must stay silent.
    EXPECT_FALSE(log.Contains("Ok action callback"));
}

using InGameDialogTest = WidgetFixture;

TEST_F(InGameDialogTest, WaitsForItsOkOverEverythingAndShowsTheNextOneAfter) {
    LogCapture log;
    Button* hud = MakeButton("hud", {170, 430});
    int hudClicks = 0;
    hud->AddListener([&] { ++hudClicks; });
    auto* dialog = h.scene.CreateObject("Dialogs")->AddComponent<InGameDialog>();
    // From here on popups go to this dialog, which stays open until it is answered, unlike the
    // headless one above.
    dialog->Install();
    GameUtils::ShowPopup("Please watch the entire video to use this booster");
    GameUtils::ShowPopup("Please watch the entire video to collect double coins");
    EXPECT_TRUE(dialog->showing());
    EXPECT_EQ(dialog->titleText()->text(), "Orbsmash");
    EXPECT_EQ(dialog->messageText()->text(), "Please watch the entire video to use this booster");
    // The popup on screen is not counted: of the two requested, one is shown and one waits.
    EXPECT_EQ(dialog->waiting(), 1);
    EXPECT_FALSE(log.Contains("Ok action callback"));
    Click({270, 480});  // the middle of the screen: on the dialog, over the HUD's button
    EXPECT_EQ(hudClicks, 0);
    EXPECT_FALSE(log.Contains("Ok action callback"));
    // A frame is run first so that the dialog is laid out and the button's rectangle can be read.
    Frame();
    const auto* action = dialog->actionButton()->GetComponent<RectTransform>();
    // The rectangle is in canvas units while clicks are in screen pixels, hence the scale factor.
    Click(action->canvasRect().center() * action->canvas()->scaleFactor());
    EXPECT_TRUE(log.Contains("Ok action callback"));
    EXPECT_EQ(dialog->messageText()->text(), "Please watch the entire video to collect double coins");
    // A click outside the box dismisses the second popup; none is left, so the dialog closes. The
    // HUD's button must not have heard any of the three clicks.
    Click({5, 5});  // beside the dialog
    EXPECT_TRUE(log.Contains("dismiss listener"));
    EXPECT_FALSE(dialog->showing());
    EXPECT_EQ(hudClicks, 0);
    h.scene.Destroy(&dialog->sceneObject());
    h.Step();
    // A destroyed dialog must no longer be the current one, or the next popup would be sent to an
    // object that is gone.
    EXPECT_NE(&NativeDialog::Current(), static_cast<INativeDialog*>(dialog));
}

}  // namespace
}  // namespace orb::test
