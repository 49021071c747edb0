/*
 * Plays the local network's adverts inside a running game drawn in software, and judges them by
 * layout and pixels as well as by state. Each test opens a window, which builds the screen, then
 * the scene, then the renderer that needs both, and steps the game until an advert is ready. The
 * video tests then press the game's own buttons and share one routine that watches the video to
 * its reward and closes it. The ad knobs and the consent answer belong to process-wide objects, so
 * they are set before each test and put back after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <variant>

#include "ads/AdNetworksManager.h"
#include "ads/AdOverlayPresenter.h"
#include "combat/BallsController.h"
#include "economy/TimeBonus.h"
#include "panels/ReturnPanelView.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/LocalConsentPlugin.h"
#include "platform/services/LocalMediationSdk.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiRenderer.h"
#include "scenario/HudFixture.h"
#include "scene/GameScene.h"
#include "scene/SceneContent.h"
#include "tools/PlayTools.h"

namespace orb::test {
namespace {

// The game as the app runs it in a window, drawn into a software screen: the adverts of the local network
// come up over the game, where a player sees and presses them.
class AdsOnScreen : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        PreferenceStore::Reload();
        // Kept for TearDown, because the local SDK object outlives this test.
        _knobs = AdMediationSdk::Local().knobs();
        LocalAdNetworkKnobs knobs;
        // At 1.0 every load fills, so the waits in the tests don't depend on luck.
        knobs.fillRate = 1.0;
        AdMediationSdk::Local().setKnobs(knobs);
        LocalConsentPlugin::Local().setAnswer(LocalConsentPlugin::Answer{true, true});
    }
    void TearDown() override {
        // The renderer goes first, since it was built on both the scene and the screen; the screen
        // goes last.
        ui.reset();
        Close(false);
        screen.reset();
        LocalConsentPlugin::Local().setAnswer(std::nullopt);
        AdMediationSdk::Local().setKnobs(_knobs);
        HudFixture::TearDown();
        PreferenceStore::Reload();
    }

    // Builds and loads the game scene the way the app does for a window of this size.
    void OpenWindow(int width = kScreenWidth, int height = kScreenHeight) {
        // A test may open a second window, so what the first one left is taken down before the new
        // screen is built.
        ui.reset();
        Close(false);
        screen.reset();
        screen.emplace(width, height);
        Input::SetScreenSize(width, height);
        auto content = SceneContent::Load();
        ASSERT_TRUE(std::holds_alternative<SceneContent>(content));
        AppOptions options;
        options.width = width;
        options.height = height;
        scene = std::make_unique<Scene>();
        scene->RegisterScene(
            GameScene::kName,
            PlayTools::GameSceneBuilder({static_cast<float>(width), static_cast<float>(height)},
                                        std::move(std::get<SceneContent>(content)), options, summary));
        scene->LoadSceneNow(GameScene::kName);
        ui.emplace(*scene, screen->renderer);
    }
    AdOverlayPresenter* presenter() const {
        // Null when the SDK's current presenter is of another type, so the tests assert on it
        // before they use it.
        return dynamic_cast<AdOverlayPresenter*>(&AdMediationSdk::Local().presenter());
    }
    // Steps until the condition holds, for at most the given game seconds.
    bool StepUntil(const std::function<bool()>& condition, double seconds) {
        // The condition is checked before each step, so one that already holds costs no frame, and
        // once more after the last step.
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }
    // Renders first, so that the layout matches the scene as it stands now. Null means either that
    // no object has this name or that it was not laid out.
    const UiLayout::Node* Drawn(const char* name) {
        ui->Render();
        SceneObject* object = scene->Find(name);
        return object ? ui->layout().Find(object->GetComponent<RectTransform>()) : nullptr;
    }
    // Rows count down from the top here, while layout rectangles count y up from the bottom edge.
    // A failed read gives the clear colour, which equals none of the advert colours the tests
    // expect.
    Color PixelAt(int x, int y) {
        const auto pixels = ScreenCapture::Read(screen->renderer);
        return pixels ? pixels->GetPixel(x, y) : Color::clear();
    }
    // The rewarded video on the screen, as a player watches it to its reward and then closes it.
    void WatchTheVideoOnTheScreen() {
        // The caller must already have pressed the button that asks for the video.
        ASSERT_NE(presenter(), nullptr) << "in a window the adverts are drawn";
        ASSERT_TRUE(StepUntil([this] { return presenter()->isShowingFullScreen(); }, 1.0));
        Step();
        const UiLayout::Node* overlay = Drawn("AdOverlay");
        ASSERT_NE(overlay, nullptr) << "the video is laid out on the screen";
        const Vector2 middle{screen->surface->w * 0.5f, screen->surface->h * 0.5f};
        EXPECT_TRUE(overlay->screenRect.Contains(middle));
        EXPECT_NE(ui->layout().HitTest(middle), nullptr) << "the video takes the presses meant for the game";
        // Reads the frame that Drawn has just rendered. The point is four pixels from the left
        // edge at mid-height, so an overlay that left a margin there would fail.
        EXPECT_EQ(PixelAt(4, screen->surface->h / 2), Color::FromRgba8(24, 26, 44)) << "full screen";
        // Goes half a second past the reward mark, so the countdown has turned to its final text
        // before it is read.
        StepSeconds(AdOverlayPresenter::kRewardAfter + 0.5);
        EXPECT_EQ(scene->Find("Countdown")->GetComponent<Text>()->text(), "Reward earned!");
        Click(*scene->Find("Close")->GetComponent<Button>());
        Step(2);
        EXPECT_FALSE(presenter()->isShowingFullScreen());
        EXPECT_EQ(Drawn("AdOverlay"), nullptr);
    }

    std::optional<SoftwareScreen> screen;
    // Declared after the screen, so it is destroyed before the screen whose renderer it uses.
    std::optional<UiRenderer> ui;

  private:
    LocalAdNetworkKnobs _knobs;
};

class AdsOnScreenSizes : public AdsOnScreen, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(AdsOnScreenSizes, TheBannerFillsTheStripUnderTheBottomPanelAndCoversNoButton) {
    const auto [width, height] = GetParam();
    OpenWindow(width, height);
    ASSERT_NE(presenter(), nullptr) << "in a window the adverts are drawn";
    ASSERT_TRUE(StepUntil([this] { return presenter()->isBannerVisible(); }, 10.0));
    Step();
    const UiLayout::Node* banner = Drawn("BannerStrip");
    ASSERT_NE(banner, nullptr);
    EXPECT_GT(banner->scale, 0.0f);
    // Two rows above the bottom: on a 960 pixel high screen this is row 958.
    EXPECT_EQ(PixelAt(2, height - 2), Color::FromRgba8(45, 49, 83));
    EXPECT_NEAR(banner->screenRect.min.y, 0.0f, 1.0f) << "on the screen's bottom edge";
    EXPECT_NEAR(banner->screenRect.size.x, static_cast<float>(width), 1.0f);

    const UiLayout::Node* room = Drawn("BannerSpace");
    ASSERT_NE(room, nullptr);
    EXPECT_NEAR(banner->screenRect.size.y, room->screenRect.size.y, 1.0f) << "the room the HUD leaves for it";
    // Only what shows of a button counts: rows of a scroll list lie beyond its clip.
    for (const UiLayout::Node& node : ui->layout().nodes()) {
        // Only pressable buttons count, and the advert's own canvas is left out.
        if (!node.hittable || !node.rect->sceneObject().GetComponent<Button>() ||
            node.rect->canvas() == banner->rect->canvas()) {
            continue;
        }
        float bottom = node.screenRect.min.y;
        // A negative index means that the node has no clip.
        if (node.clip >= 0) {
            const Rect& clip = ui->layout().clips()[static_cast<size_t>(node.clip)];
            if (node.screenRect.max().y <= clip.min.y || node.screenRect.min.y >= clip.max().y) {
                continue;
            }
            // A half-scrolled row counts from its clip's edge. With a row from y 40 to 120, a clip
            // starting at 90 and a banner top at 80, the bottom becomes 90 and the row passes.
            bottom = std::max(bottom, clip.min.y);
        }
        EXPECT_GE(bottom, banner->screenRect.max().y - 0.5f)
            << node.rect->sceneObject().name() << " lies under the banner";
    }
}

// The first two have the same 9:16 shape at different scales; the others are wider (3:4) and
// taller (3:7).
INSTANTIATE_TEST_SUITE_P(Screens, AdsOnScreenSizes,
                         testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{768, 1024},
                                         std::pair{720, 1680}));

TEST_F(AdsOnScreen, ABoosterPanelPlaysItsVideoOnTheScreenAndStartsTheBoosterAfterIt) {
    OpenWindow();
    // The video has to be loaded before the press, since the shared routine gives it only one
    // second to appear.
    ASSERT_TRUE(StepUntil([] { return AdNetworksManager::instance()->RewardedVideoLoaded(); }, 10.0));
    TimeBonus* booster = BallsController::instance()->touchBooster();
    // Without this the last check could pass on a booster that was running before the video.
    ASSERT_FALSE(booster->isActiveNow());
    Click(*scene->Find("BoosterClicks")->GetComponent<Button>());
    WatchTheVideoOnTheScreen();
    EXPECT_TRUE(booster->isActiveNow());
}

TEST_F(AdsOnScreen, TheReturnPanelsDoubledCollectionPlaysItsVideoOnTheScreenAndPaysTwice) {
    OpenWindow();
    Step();
    ball(0).Upgrade(1);
    StepSeconds(1.0);
    Close(true);
    // The hour passes while no game is open, so the second window finds the player returning after
    // 3600 seconds away.
    _clock.Advance(3600.0);
    OpenWindow();
    const auto* view = scene->FindObjectOfType<ReturnPanelView>();
    // The view may not have its panel yet, so that is tested before the panel is asked anything.
    ASSERT_TRUE(StepUntil([view] { return view->panel() && view->panel()->isShown(); }, 5.0));
    ASSERT_TRUE(StepUntil([] { return AdNetworksManager::instance()->RewardedVideoLoaded(); }, 10.0));
    StepSeconds(ReturnPanel::kTimeCountingDefault + 0.5);
    const double away = view->panel()->creditsIncoming();
    // With nothing to collect, the doubled payment below would hold even if no credits were paid.
    ASSERT_GT(away, 0.0);
    const double before = credits().count();
    Click(*scene->Find("ButtonCollectX2")->GetComponent<Button>());
    WatchTheVideoOnTheScreen();
    // The comparison is exact: from 500 credits with 120 waiting, the balance must be 740, so no
    // other income may arrive during the video.
    EXPECT_EQ(credits().count(), before + 2.0 * away);
    EXPECT_FALSE(view->panel()->isShown());
}

}  // namespace
}  // namespace orb::test
