#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/TempFolder.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiFactory.h"
#include "support/SceneHarness.h"
#include "tools/TakeScreenshot.h"

namespace orb::test {
namespace {

constexpr Color kBackground = Color::FromRgba8(20, 24, 40);
constexpr Color kBar = Color::FromRgba8(40, 200, 60);

// A headless scene of a camera and one red disc at the centre of the view, and the capture tool writing
// under a folder of its own.
class TakeScreenshotTest : public testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        SceneObject* eye = h.scene.CreateObject("Main Camera");
        eye->setTag(Camera::kMainCameraTag);
        eye->transform().setPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->setOrthographicSize(5.0f);
        camera->setBackgroundColor(kBackground);
        camera->setPixelSize(540, 960);
        PixelBuffer disc(64, 64);
        PixelPainter(disc).FillDisc({32, 32}, 31, Color::FromRgba8(230, 40, 40));
        auto* sprite = h.scene.CreateObject("Disc")->AddComponent<SpriteRenderer>();
        sprite->setSprite(Sprite::Create(Texture::FromPixels(std::move(disc), "disc"), 32.0f));
        // A green bar across the top of the interface, 200 of the canvas' 1920 units high.
        Canvas* canvas = UiFactory::ScreenCanvas(h.scene, "Canvas");
        Image* bar = UiFactory::Panel(h.scene, "TopBar", &canvas->sceneObject(), kBar, 0.0f);
        bar->rectTransform()->setAnchors({0, 1}, {1, 1});
        bar->rectTransform()->setPivot({0.5f, 1});
        bar->rectTransform()->setSizeDelta({0, 200});
        h.scene.clock().setTimeScale(0.5f);
    }
    void TearDown() override { Input::Reset(); }

    TakeScreenshot* AddTool() {
        auto* tool = h.scene.CreateObject("TakeScreenshot")->AddComponent<TakeScreenshot>(folder.path());
        h.Step();
        return tool;
    }
    // K goes down in the next frame.
    void PressK() {
        Input::BeginFrame();
        Input::InjectKeyDown('K');
        h.Step();
        Input::BeginFrame();
    }
    std::filesystem::path File(const char* shotFolder, int number) const {
        return folder.path() / shotFolder / (std::to_string(number) + ".png");
    }
    void Touch(const char* shotFolder, int number) const {
        std::filesystem::create_directories(folder.path() / shotFolder);
        ASSERT_TRUE(PixelBuffer(2, 2).SavePng(File(shotFolder, number).string()));
    }

    TempFolder folder;
    SceneHarness h;
    Camera* camera = nullptr;
    LogCapture log;
};

TEST_F(TakeScreenshotTest, KWritesSixRenderedSizesUnderTheFirstNumberFreeInEveryFolder) {
    Touch("listing/3.5/", 0);
    Touch("listing/ipad/", 1);  // only the first folder was looked at, 1.png would be overwritten here
    TakeScreenshot* tool = AddTool();
    EXPECT_EQ(tool->currentscreenNumber(), 2);

    PressK();
    EXPECT_TRUE(tool->capturing());
    EXPECT_EQ(h.scene.clock().timeScale(), 0.0f) << "the game stands still while capturing";
    PressK();  // ignored: a second run would remember the time scale of 0
    ASSERT_GT(h.StepUntil([&] { return !tool->capturing(); }, 20), 0);
    EXPECT_EQ(h.scene.clock().timeScale(), 0.5f);

    for (const auto& shot : TakeScreenshot::kShots) {
        SCOPED_TRACE(shot.folder);
        const auto image = PixelBuffer::LoadPng(File(shot.folder, 2).string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), shot.width);
        EXPECT_EQ(image->height(), shot.height);
        // Rendered at that size, not scaled: the view is 10 world units high at every size, so the disc
        // (2 units across) covers a fifth of the height and the corners show the background.
        const Color centre = image->GetPixel(shot.width / 2, shot.height / 2);
        EXPECT_GT(centre.r, 0.8f);
        EXPECT_LT(centre.g, 0.3f);
        EXPECT_FALSE(image->GetPixel(shot.width / 2, shot.height / 2 + shot.height / 10 + 3).r > 0.5f);
        const Color corner = image->GetPixel(1, shot.height - 2);
        EXPECT_NEAR(corner.r, kBackground.r, 0.02f);
        // The interface is laid out for this size too: the bar spans the top at every size.
        const Color top = image->GetPixel(shot.width / 2, shot.height * 90 / 1920);
        EXPECT_NEAR(top.g, kBar.g, 0.02f);
        EXPECT_NEAR(image->GetPixel(shot.width / 2, shot.height * 300 / 1920).g, kBackground.g, 0.02f);
    }
    EXPECT_FALSE(std::filesystem::exists(File("listing/3.5/", 3))) << "K during the capture was ignored";
    EXPECT_EQ(camera->pixelWidth(), 540) << "the camera keeps its screen";

    tool->LandscapeScreenshots = true;
    PressK();
    ASSERT_GT(h.StepUntil([&] { return !tool->capturing(); }, 20), 0);
    const auto landscape = PixelBuffer::LoadPng(File("listing/3.5/", 3).string());
    ASSERT_TRUE(landscape) << "the next set takes the next number";
    EXPECT_EQ(landscape->width(), 960);
    EXPECT_EQ(landscape->height(), 640);
    EXPECT_EQ(tool->report()->setsTaken, 2);
    EXPECT_EQ(tool->report()->filesFailed, 0);
}

TEST_F(TakeScreenshotTest, TheTimeScaleComesBackWhenTheToolGoesAwayMidCapture) {
    TakeScreenshot* tool = AddTool();
    PressK();
    h.Step();
    ASSERT_TRUE(tool->capturing());
    h.scene.Destroy(&tool->sceneObject());
    h.Step();
    EXPECT_EQ(h.scene.clock().timeScale(), 0.5f);
}

}  // namespace
}  // namespace orb::test
