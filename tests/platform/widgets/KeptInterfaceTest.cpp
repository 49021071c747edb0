#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiFactory.h"
#include "platform/widgets/UiRenderer.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

const Color kNavy = Color::FromRgba8(45, 49, 83);
const Color kGold = Color::FromRgba8(240, 180, 40);

// Pixels whose channels differ by more than SDL's blitters round differently on different pixel formats.
int DifferingPixels(const PixelBuffer& a, const PixelBuffer& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.GetPixel(x, y);
            const Color q = b.GetPixel(x, y);
            const auto far = [](float u, float v) {
                return std::abs(Color::ToByte(u) - Color::ToByte(v)) > 6;
            };
            count += far(p.r, q.r) || far(p.g, q.g) || far(p.b, q.b) ? 1 : 0;
        }
    }
    return count;
}

// The game's arrangement in small: a backdrop, a disc moving in the world, and a panel with a button on
// the interface. Each frame drawn the fast way (elements kept in the world's picture) is compared with the
// same scene drawn again plainly, everything afresh, by a second pair of renderers.
class KeptInterfaceTest : public testing::Test {
  protected:
    void SetUp() override {
        SceneObject* eye = h.scene.CreateObject("Main Camera");
        eye->setTag(Camera::kMainCameraTag);
        eye->transform().setPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->setOrthographicSize(5.0f);
        camera->setBackgroundColor(Color::black());
        // A plate over the whole screen (10 × 10 units), and a white disc one unit across (96 pixels).
        backdrop = AddSprite("backdrop",
                             Sprite(Texture::FromPixels(PixelBuffer(8, 8, Color::white()), "plate"),
                                    {0, 0, 8, 8}, {0.5f, 0.5f}, 0.8f),
                             Color::FromRgba8(24, 26, 44));
        backdrop->setBackdrop(true);
        backdrop->setSortingOrder(-10);
        PixelBuffer discPixels(128, 128);
        PixelPainter(discPixels).FillDisc({64, 64}, 63, Color::white());
        disc = AddSprite("disc", Sprite::Create(Texture::FromPixels(std::move(discPixels), "disc"), 128.0f),
                         Color::white());
        disc->transform().setPosition({0, -3, 0});

        // Canvas units are screen pixels; the panel's middle is 200 pixels above the screen's.
        Canvas* canvas = UiFactory::ScreenCanvas(h.scene, "Canvas", {540, 960});
        panel = UiFactory::Panel(h.scene, "panel", &canvas->sceneObject(), kNavy, 16.0f);
        UiFactory::Place(*panel->rectTransform(), {0.5f, 0.5f}, {0, 200}, {400, 200});
        Button* button = UiFactory::PillButton(h.scene, "buy", &panel->sceneObject(), kGold, "BUY", 28.0f);
        UiFactory::Place(*button->sceneObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {}, {200, 80});
        ui.Install(&world);
    }

    SpriteRenderer* AddSprite(const char* name, Sprite sprite, Color tint) {
        auto* renderer = h.scene.CreateObject(name)->AddComponent<SpriteRenderer>();
        renderer->setSprite(std::move(sprite));
        renderer->setColor(tint);
        return renderer;
    }
    static PixelBuffer Read(SDL_Renderer* renderer) {
        std::optional<PixelBuffer> frame = ScreenCapture::Read(renderer);
        EXPECT_TRUE(frame.has_value());
        return frame ? std::move(*frame) : PixelBuffer();
    }
    // Runs one frame of the scene (drawn the fast way) and says how far it is from the plain drawing.
    int FrameAgainstPlain() {
        h.Step();
        const PixelBuffer fast = Read(screen.renderer);
        plainWorld.Render();
        plainUi.Render();
        return DifferingPixels(fast, Read(screen.renderer));
    }

    SceneHarness h;
    SoftwareScreen screen{540, 960};
    WorldRenderer world{h.scene, screen.renderer};
    UiRenderer ui{h.scene, screen.renderer};
    WorldRenderer plainWorld{h.scene, screen.renderer};
    UiRenderer plainUi{h.scene, screen.renderer};
    SpriteRenderer* backdrop = nullptr;
    SpriteRenderer* disc = nullptr;
    Image* panel = nullptr;
};

TEST_F(KeptInterfaceTest, KeptElementsLookTheSameAsDrawnOnesWhateverMovesOrChanges) {
    h.Step(UiRenderer::kSettleFrames + 2);
    ASSERT_GT(ui.keptCount(), 0) << "nothing settled into the picture, so nothing below is tested";
    EXPECT_EQ(FrameAgainstPlain(), 0) << "settled";

    // The disc comes under the kept button: the button must still be drawn over it, from that very frame.
    disc->transform().setPosition({0, 200.0f / 96.0f, 0});
    EXPECT_EQ(FrameAgainstPlain(), 0) << "a moving thing under a kept element";
    disc->transform().setPosition({0, -3, 0});
    EXPECT_EQ(FrameAgainstPlain(), 0) << "gone again";

    h.Step(UiRenderer::kSettleFrames + 2);
    // The backdrop changes under the kept elements.
    backdrop->setColor(Color::FromRgba8(60, 20, 20));
    EXPECT_EQ(FrameAgainstPlain(), 0) << "the backdrop changed";

    const int settled = ui.keptCount();
    // The panel under the button changes: it shows at once, and the button stays on top of it.
    panel->setColor(kGold);
    EXPECT_EQ(FrameAgainstPlain(), 0) << "a kept element changed";
    EXPECT_LT(ui.keptCount(), settled);
    panel->sceneObject().SetActive(false);
    EXPECT_EQ(FrameAgainstPlain(), 0) << "a kept element switched off";
}

}  // namespace
}  // namespace orb::test
