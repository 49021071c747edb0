/*
 * Checks AdOverlayPresenter in two ways. The first tests pass it explicit times through Advance,
 * click its Close button and count the reward and close callbacks, with no real waiting. The
 * parameterised test then draws each overlay at two screen sizes and compares the layout, the
 * press targets and one pixel with what the overlay's table entry expects. Times given to Advance
 * are points on a clock, not steps, so a countdown runs from the first Advance after the show.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdOverlayPresenter.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiRenderer.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// Holds a presenter in a bare scene, with counters that add up over all the shows of one test.
class AdOverlayPresenterTest : public testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        h.scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        presenter = h.scene.CreateObject("Ads")->AddComponent<AdOverlayPresenter>();
    }
    // The console switch is global, so it is turned back on for the tests that follow.
    void TearDown() override { Log::SetConsoleEnabled(true); }
    // Looks the button up afresh by its object's name on each call. Null means that no Close
    // button is offered, which the tests use as the sign of a running countdown.
    Button* CloseButton() const {
        SceneObject* close = h.scene.Find("Close");
        return close ? close->GetComponent<Button>() : nullptr;
    }

    SceneHarness h;
    AdOverlayPresenter* presenter = nullptr;
    int rewards = 0;
    int closes = 0;
    FullScreenAdCallbacks Callbacks() {
        // The lambdas write to the fixture's own counters, so they stay valid for as long as the
        // test runs.
        return {[this] { ++rewards; }, [this] { ++closes; }};
    }
};

TEST_F(AdOverlayPresenterTest, AnInterstitialOffersItsCloseButtonAfterTheCountdown) {
    presenter->ShowFullScreen(FullScreenAdKind::Interstitial, "a", Callbacks());
    presenter->Advance(10.0);
    // The countdown began at 10.0, so this is 2.9 s in and still too early; 13.0 is exactly 3 s in
    // and already enough, so the limit itself counts.
    presenter->Advance(12.9);
    EXPECT_EQ(CloseButton(), nullptr) << "no way out during the countdown";
    presenter->Advance(13.0);
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->InvokeClick();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(presenter->isShowingFullScreen());
    // The overlay has left the scene as soon as the click returns, without a step in between.
    EXPECT_EQ(h.scene.Find("AdOverlay"), nullptr);
}

// Plays two videos: one closed by hand at 4 s, which pays nothing, and one left to run with
// auto-close on, which pays once and then closes itself.
TEST_F(AdOverlayPresenterTest, ARewardedVideoPaysOnlyWhenItRanToItsReward) {
    presenter->ShowFullScreen(FullScreenAdKind::Rewarded, "r", Callbacks());
    presenter->Advance(0.0);
    presenter->Advance(4.0);
    ASSERT_NE(CloseButton(), nullptr) << "a rewarded video can be closed at any time";
    CloseButton()->InvokeClick();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);

    presenter->setAutoClose(true);
    presenter->ShowFullScreen(FullScreenAdKind::Rewarded, "r", Callbacks());
    // Runs from 20.0 to 39.5 in half seconds, which covers the reward and the close. The counts
    // checked below are exact, so steps that come after the close must not pay or close again.
    for (double t = 20.0; t < 40.0; t += 0.5) {
        presenter->Advance(t);
    }
    EXPECT_EQ(rewards, 1);
    // Two in total: the first video's close by hand and this one.
    EXPECT_EQ(closes, 2) << "the built-in player closes it after its reward";
}

TEST_F(AdOverlayPresenterTest, TheBannerStripShowsAndHides) {
    presenter->SetBannerVisible(true, AdBannerPosition::BottomCenter);
    EXPECT_NE(h.scene.Find("BannerStrip"), nullptr);
    presenter->SetBannerVisible(false, AdBannerPosition::BottomCenter);
    EXPECT_EQ(h.scene.Find("BannerStrip"), nullptr);
}

// What each overlay puts on a screen, drawn by the real interface renderer into a software surface: the
// elements a player must see are laid out on the screen, the buttons take presses where they are drawn, and
// the overlay's colour is where the overlay is. ORBSMASH_AD_OVERLAY_PNG=DIR also keeps the frames as PNGs.
struct OverlayLook {
    // Also the test's name and part of the PNG's file name, so it has to be plain letters, digits
    // or underscores.
    const char* name;
    // Brings the overlay to the moment to be drawn, including any Advance calls that it needs.
    std::function<void(AdOverlayPresenter&)> show;
    // Objects that must exist by these names and lie wholly on the screen.
    std::vector<const char*> shown;
    // Objects that must also receive a press at their centre.
    std::vector<const char*> buttons;
    // A point (fractions of the screen from its top-left) and the colour drawn there.
    Vector2 probe;
    // Compared exactly, so the probe has to sit on a flat area, away from text and edges.
    Color colour;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails,
// instead of the struct's raw bytes.
void PrintTo(const OverlayLook& look, std::ostream* out) {
    *out << look.name;
}

class AdOverlayLook : public testing::TestWithParam<OverlayLook> {
  protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }
};

// Each size gets a scene, presenter and screen of its own, so nothing carries over from one to the
// next. The checks go from the layout to the presses to the pixels, and SCOPED_TRACE adds the size
// to any failure.
TEST_P(AdOverlayLook, IsDrawnWhereAPlayerSeesAndPressesIt) {
    const OverlayLook& look = GetParam();
    // Both sizes are 9:16 and the second is twice the first, so the same layout is checked at two
    // scales.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SceneHarness h;
        auto* presenter = h.scene.CreateObject("Ads")->AddComponent<AdOverlayPresenter>();
        SoftwareScreen screen{width, height};
        UiRenderer ui(h.scene, screen.renderer);
        look.show(*presenter);
        // The step gives the new components their frame before the draw; the layout and the pixels
        // read below both belong to that one picture.
        h.Step();
        ui.Render();
        const Rect whole{{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
        for (const char* name : look.shown) {
            SceneObject* object = h.scene.Find(name);
            ASSERT_NE(object, nullptr) << name;
            const UiLayout::Node* node = ui.layout().Find(object->GetComponent<RectTransform>());
            ASSERT_NE(node, nullptr) << name << " is not laid out";
            EXPECT_GT(node->scale, 0.0f) << name;
            // An element squeezed to a pixel or less would be found in the layout but not seen by
            // a player.
            EXPECT_GT(node->screenRect.size.x, 1.0f) << name;
            // The rectangle's sides are parallel to the screen's, so two opposite corners inside
            // mean that all of it is inside.
            EXPECT_TRUE(whole.Contains(node->screenRect.min) && whole.Contains(node->screenRect.max()))
                << name << " reaches off the screen";
        }
        for (const char* name : look.buttons) {
            SceneObject* button = h.scene.Find(name);
            ASSERT_NE(button, nullptr) << name;
            const UiLayout::Node* node = ui.layout().Find(button->GetComponent<RectTransform>());
            ASSERT_NE(node, nullptr) << name;
            SceneObject* hit = ui.layout().HitTest(node->screenRect.center());
            // The topmost object at the centre may be the button's own label, so a direct child
            // counts as well. Anything else found there covers the button and fails the check.
            EXPECT_TRUE(hit == button || (hit && hit->parent() == button)) << name << " is not pressable";
        }
        const auto pixels = ScreenCapture::Read(screen.renderer);
        ASSERT_TRUE(pixels.has_value());
        // Scaling by the size less one keeps a fraction of 1 on the last pixel. For the banner's
        // 0.995 at a height of 960 this gives 0.995 * 959 = 954.2, so row 954, five above the
        // bottom row.
        const Color drawn = pixels->GetPixel(static_cast<int>(look.probe.x * static_cast<float>(width - 1)),
                                             static_cast<int>(look.probe.y * static_cast<float>(height - 1)));
        EXPECT_EQ(drawn, look.colour);
        if (const char* folder = std::getenv("ORBSMASH_AD_OVERLAY_PNG")) {
            pixels->SavePng(std::string(folder) + "/" + look.name + "-" + std::to_string(width) + "x" +
                            std::to_string(height) + ".png");
        }
    }
}

// Expected beside the card of both full-screen overlays: their probe sits 1% in from the left edge
// at half height.
const Color kBackdrop = Color::FromRgba8(24, 26, 44);
const Color kBannerNavy = Color::FromRgba8(45, 49, 83);

INSTANTIATE_TEST_SUITE_P(
    Overlays, AdOverlayLook,
    testing::Values(OverlayLook{"banner",
                                [](AdOverlayPresenter& p) {
                                    p.SetBannerVisible(true, AdBannerPosition::BottomCenter);
                                },
                                {"BannerStrip", "BannerText", "AdTag"},
                                {},
                                {0.5f, 0.995f},
                                kBannerNavy},
                    OverlayLook{"interstitial",
                                [](AdOverlayPresenter& p) {
                                    // Empty callbacks are enough, since this test looks for what
                                    // is under the Close button but never clicks it.
                                    p.ShowFullScreen(FullScreenAdKind::Interstitial, "i", {});
                                    p.Advance(0.0);
                                    // Exactly the countdown's length after the start at 0.0, the
                                    // earliest moment at which Close is there to be drawn.
                                    p.Advance(AdOverlayPresenter::kInterstitialCloseAfter);
                                },
                                {"AdOverlay", "AdCard", "Title", "Close"},
                                {"Close"},
                                {0.01f, 0.5f},
                                kBackdrop},
                    OverlayLook{"rewarded",
                                [](AdOverlayPresenter& p) {
                                    p.ShowFullScreen(FullScreenAdKind::Rewarded, "r", {});
                                    p.Advance(0.0);
                                    // Part-way through the video: the test above finds no reward
                                    // paid at 4 s, so at 3.5 s the countdown and progress are
                                    // still on screen together with Close.
                                    p.Advance(3.5);
                                },
                                {"AdOverlay", "AdCard", "Title", "Countdown", "Progress", "Close"},
                                {"Close"},
                                {0.01f, 0.5f},
                                kBackdrop},
                    OverlayLook{"consent",
                                [](AdOverlayPresenter& p) { p.AskConsent([](bool, bool) {}); },
                                {"ConsentDialog", "Question", "Accept", "Decline"},
                                {"Accept", "Decline"},
                                {0.5f, 0.5f},
                                Color::FromRgba8(30, 33, 58)}),
    [](const testing::TestParamInfo<OverlayLook>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orb::test
