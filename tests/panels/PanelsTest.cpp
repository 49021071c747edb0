/*
 * Drives the booster control and the return-income panel with a fake video source and a dialog
 * recorder in place of the real services. A press hands a callback to the fake, and the test then
 * ends the video with true or false, which decides whether the booster starts or the doubled
 * income is paid. Booster time passes through the test clock, the panel's count through explicit
 * Update calls. Both fixtures register their recorder globally and withdraw it again in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/CurrencyController.h"
#include "economy/TimeBonus.h"
#include "field/FieldFixture.h"
#include "field/ReturnVisit.h"
#include "panels/BoosterControl.h"
#include "panels/ReturnPanel.h"
#include "panels/RewardedVideos.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/services/INativeDialog.h"

namespace orb::test {
namespace {

// A rewarded video the test ends by hand; it counts how often one was asked for.
class FakeVideos final : public RewardedVideos {
  public:
    bool loaded = true;
    int shows = 0;
    std::function<void(bool)> pending;

    bool RewardedVideoLoaded() const override { return loaded; }
    // Holds one callback at a time, so a second show would replace the first one's; the tests
    // watch the counter to see that this doesn't happen.
    void ShowRewardedVideo(std::function<void(bool)> watched) override {
        ++shows;
        pending = std::move(watched);
    }
    void End(bool watched) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // asks for another video can store a new one without losing it. Ending with nothing
        // pending throws std::bad_function_call.
        auto callback = std::move(pending);
        pending = nullptr;
        callback(watched);
    }
};

// Notes every message a dialog was asked to show.
class DialogRecorder final : public INativeDialog {
  public:
    std::vector<std::string> messages;
    void Show(Request request) override { messages.push_back(request.message); }
};

class BoosterControlTest : public SaveStoreFixture {
  protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        // The recorder is a member of the fixture, so the global pointer to it has to be reset
        // before the fixture is destroyed.
        NativeDialog::SetCurrent(&dialogs);
        // Created after the base set-up and released before the base tear-down, so the booster
        // lives entirely within the prepared store and clock.
        booster = std::make_unique<TimeBonus>("_speedBoosterGlobal", 2.0f);
    }
    void TearDown() override {
        NativeDialog::SetCurrent(nullptr);
        booster.reset();
        SaveStoreFixture::TearDown();
    }

    FakeVideos videos;
    DialogRecorder dialogs;
    std::unique_ptr<TimeBonus> booster;
};

TEST_F(BoosterControlTest, AWatchedVideoStartsTheBoosterAndTheControlCountsItDownDisabled) {
    BoosterControl control({300, -1, false, "Speed x2"}, videos);
    control.Init(booster.get());
    ASSERT_TRUE(control.interactable());
    EXPECT_EQ(control.text(), "Speed x2");

    control.OnClickPlay();
    control.OnClickPlay();  // one show at a time
    EXPECT_EQ(videos.shows, 1);
    EXPECT_FALSE(control.interactable());
    videos.End(true);
    EXPECT_TRUE(booster->isActiveNow());
    EXPECT_FALSE(control.interactable());
    _clock.Advance(1.0);
    control.Refresh();
    // One second of 300 is gone, which leaves 299: 4 minutes and 59 seconds.
    EXPECT_EQ(control.text(), "4:59");
    _clock.Advance(234.0);
    control.Refresh();
    // 300 - 235 = 65 seconds. The seconds aren't padded, so this reads 1:5 and not 1:05.
    EXPECT_EQ(control.text(), "1:5");
    control.OnClickPlay();
    EXPECT_EQ(videos.shows, 1) << "no video while the booster runs";

    // 1 + 234 + 66 = 301 seconds, one past the end of the booster.
    _clock.Advance(66.0);
    control.Refresh();
    EXPECT_TRUE(control.interactable());
    EXPECT_EQ(control.text(), "Speed x2");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(BoosterControlTest, NoVideoOrAVideoClosedEarlyShowsItsMessageAndChangesNothing) {
    BoosterControl control({30, -1, false, ""}, videos);
    control.Init(booster.get());
    videos.loaded = false;
    control.OnClickPlay();
    EXPECT_EQ(videos.shows, 0);
    videos.loaded = true;
    control.OnClickPlay();
    videos.End(false);
    // The first message comes from the press with no video loaded, the second from the video that
    // ended with false.
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{"Rewarded video loading, please try again later",
                                        "Please watch the entire video to use this booster"}));
    EXPECT_FALSE(booster->isActiveNow());
    EXPECT_TRUE(control.interactable());
}

TEST_F(BoosterControlTest, TheUnlockTestGatesTheControlAndTwoControlsFollowOneBooster) {
    // The 2 is the level the unlock test needs: CheckActive(1) leaves this control off and
    // CheckActive(2) turns it on.
    BoosterControl button({300, 2, true, "Speed x2 (4h)"}, videos);
    BoosterControl panel({30, -1, false, ""}, videos);
    button.Init(booster.get());
    panel.Init(booster.get());
    button.CheckActive(1);
    EXPECT_FALSE(button.interactable());
    button.CheckActive(2);
    EXPECT_TRUE(button.interactable());

    panel.OnClickPlay();
    videos.End(true);
    // 30 and not 300, because the duration comes from the control whose video was watched.
    EXPECT_EQ(booster->timeDelaySeconds(), 30);
    EXPECT_FALSE(button.interactable()) << "the button follows the booster the panel started";
    EXPECT_EQ(button.text(), "30");
}

TEST_F(BoosterControlTest, AVideoEndingAfterTheControlWentPaysNothing) {
    auto control = std::make_unique<BoosterControl>(BoosterControlDef{30, -1, false, ""}, videos);
    control->Init(booster.get());
    control->OnClickPlay();
    // The fake still holds the control's callback, so ending the video runs it after the control
    // is gone. It must not start the booster, which is still alive.
    control.reset();
    videos.End(true);
    EXPECT_FALSE(booster->isActiveNow());
}

// The return panel over a field with the currencies, an hour's income waiting.
class ReturnPanelTest : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        NativeDialog::SetCurrent(&dialogs);
        OpenAndStart();
        // credits() reads through this component's instance, so it has to exist before a test
        // collects or checks the balance.
        harness->scene.CreateObject("Currencies")->AddComponent<CurrencyController>();
        // The same 1000 is stored as pending and shown by the panel; collecting it must leave
        // nothing pending in the field.
        ReturnVisit::SavePending({1000.0, WallClock::UtcNow()});
        panel = std::make_unique<ReturnPanel>(videos, "coins");
        panel->Show(1000.0);
    }
    void TearDown() override {
        panel.reset();
        NativeDialog::SetCurrent(nullptr);
        FieldFixture::TearDown();
    }
    double credits() const { return CurrencyController::instance()->credits().count(); }

    FakeVideos videos;
    DialogRecorder dialogs;
    std::unique_ptr<ReturnPanel> panel;
};

TEST_F(ReturnPanelTest, CountsUpForThreeSecondsWithTheButtonsOff) {
    // 90 frames of 1/60 s make 1.5 s, half of the count, so about 500 of the 1000 is on display.
    for (int i = 0; i < 90; ++i) {
        panel->Update(1.0f / 60.0f);
    }
    EXPECT_FALSE(panel->buttonsInteractable());
    // Only the leading digits are compared, since summed float steps need not land on exactly 500.
    EXPECT_EQ(panel->text().substr(0, 2), "50") << panel->text();
    panel->OnClickCollect(*field);
    EXPECT_EQ(credits(), 0.0) << "no collection while counting";
    // One frame more than the 90 that remain, so rounding in the sum can't leave the count just
    // short of three seconds.
    for (int i = 0; i < 91; ++i) {
        panel->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(panel->text(), "1K coins");
    EXPECT_TRUE(panel->buttonsInteractable());
}

TEST_F(ReturnPanelTest, ADoubledCollectPaysTwiceAfterAWatchedVideoAndAFailedOneLeavesThePanelOpen) {
    // A single step of the full three seconds finishes the count and enables the buttons.
    panel->Update(3.0f);
    videos.loaded = false;
    panel->OnClickCollectX2(*field);
    videos.loaded = true;
    panel->OnClickCollectX2(*field);
    EXPECT_FALSE(panel->buttonsInteractable()) << "while the video shows";
    videos.End(false);
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(credits(), 0.0);
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{"Rewarded video loading, please try again later",
                                        "Please watch the entire video to collect double coins"}));
    // The press with no video loaded and the press whose video was closed early count one each,
    // though neither paid.
    EXPECT_EQ(field->collectCounter(), 2) << "every press counts";

    panel->OnClickCollectX2(*field);
    videos.End(true);
    EXPECT_EQ(credits(), 2000.0);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(field->returnIncomePending(), 0.0);
    EXPECT_EQ(field->collectCounter(), 0) << "the third press asked for an interstitial";
}

TEST_F(ReturnPanelTest, APlainCollectPaysOnceAndCounts) {
    panel->Update(3.0f);
    panel->OnClickCollect(*field);
    EXPECT_EQ(credits(), 1000.0);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(field->collectCounter(), 1);
}

}  // namespace
}  // namespace orb::test
