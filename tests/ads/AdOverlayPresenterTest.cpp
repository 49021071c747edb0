#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/AdOverlayPresenter.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/UiRenderer.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

class AdOverlayPresenterTest : public testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        h.scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        presenter = h.scene.CreateObject("Ads")->AddComponent<AdOverlayPresenter>();
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }
    Button* CloseButton() const {
        SceneObject* close = h.scene.Find("Close");
        return close ? close->GetComponent<Button>() : nullptr;
    }

    SceneHarness h;
    AdOverlayPresenter* presenter = nullptr;
    int rewards = 0;
    int closes = 0;
    FullScreenAdCallbacks Callbacks() {
        return {[this] { ++rewards; }, [this] { ++closes; }};
    }
};

TEST_F(AdOverlayPresenterTest, AnInterstitialOffersItsCloseButtonAfterTheCountdown) {
    presenter->ShowFullScreen(FullScreenAdKind::Interstitial, "a", Callbacks());
    presenter->Advance(10.0);
    presenter->Advance(12.9);
    EXPECT_EQ(CloseButton(), nullptr) << "no way out during the countdown";
    presenter->Advance(13.0);
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->InvokeClick();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(presenter->isShowingFullScreen());
    EXPECT_EQ(h.scene.Find("AdOverlay"), nullptr);
}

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
    for (double t = 20.0; t < 40.0; t += 0.5) {
        presenter->Advance(t);
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 2) << "the built-in player closes it after its reward";
}

TEST_F(AdOverlayPresenterTest, TheBannerStripShowsAndHides) {
    presenter->SetBannerVisible(true, AdBannerPosition::BottomCenter);
    EXPECT_NE(h.scene.Find("BannerStrip"), nullptr);
    presenter->SetBannerVisible(false, AdBannerPosition::BottomCenter);
    EXPECT_EQ(h.scene.Find("BannerStrip"), nullptr);
}

// Not a check: ORBSMASH_AD_OVERLAY_PNG=DIR writes what the overlays look like.
TEST_F(AdOverlayPresenterTest, DrawsIntoPngsWhenAsked) {
    const char* folder = std::getenv("ORBSMASH_AD_OVERLAY_PNG");
    if (!folder) {
        GTEST_SKIP() << "set ORBSMASH_AD_OVERLAY_PNG to a folder to look at the overlays";
    }
    SoftwareScreen screen{540, 960};
    UiRenderer ui(h.scene, screen.renderer);
    presenter->SetBannerVisible(true, AdBannerPosition::BottomCenter);
    h.Step();
    ui.Render();
    ScreenCapture::SavePng(screen.renderer, std::string(folder) + "/banner.png");
    presenter->ShowFullScreen(FullScreenAdKind::Rewarded, "r", Callbacks());
    presenter->Advance(0.0);
    presenter->Advance(3.5);
    h.Step();
    ui.Render();
    ScreenCapture::SavePng(screen.renderer, std::string(folder) + "/rewarded.png");
    presenter->AskConsent([](bool, bool) {});
    h.Step();
    ui.Render();
    ScreenCapture::SavePng(screen.renderer, std::string(folder) + "/consent.png");
}

}  // namespace
}  // namespace orb::test
