/*
 * Draws small interfaces with a UiRenderer onto a software screen and checks the result by
 * sampling pixels, or by asking the text objects what size and how many lines they were drawn
 * with. The fixture clears the screen to black first, so black means nothing was drawn there.
 * Canvas positions count from the bottom in units, whereas sampled pixels count from the top at
 * two per unit, and the expected points are worked out by converting between the two.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/PixelBuffer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/render/TextCache.h"
#include "platform/storage/TempFolder.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiFactory.h"
#include "platform/widgets/UiRenderer.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

const Color kNavy = Color::FromRgba8(45, 49, 83);
const Color kGold = Color::FromRgba8(240, 180, 40);

// Compares red, green and blue and ignores alpha. The default tolerance is about ten steps of an
// 8-bit channel, leaving room for rounding in blending.
bool Near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixels of the image in the box (SDL pixels, y down) that are nearly white.
int WhitePixels(const PixelBuffer& image, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are exclusive. All three channels must pass 0.9, so gold, with
    // its low blue, isn't counted.
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color c = image.GetPixel(x, y);
            count += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f ? 1 : 0;
        }
    }
    return count;
}

class UiRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = UiFactory::ScreenCanvas(h.scene, "Canvas", {240, 160}, 1.0f);
        SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
        SDL_RenderClear(screen.renderer);
    }
    // Goes through a PNG on disk, so saving and loading are tested along with the drawing. A
    // failed load is reported and gives an empty image instead of ending the test.
    PixelBuffer Capture() {
        const auto path = folder.path() / "frame.png";
        EXPECT_TRUE(ScreenCapture::SavePng(screen.renderer, path.string()));
        auto image = PixelBuffer::LoadPng(path.string());
        EXPECT_TRUE(image.has_value());
        return image ? *image : PixelBuffer();
    }

    SceneHarness h;
    // Twice the reference size: every canvas unit is two pixels.
    SoftwareScreen screen{480, 320};
    TempFolder folder;
    Canvas* canvas = nullptr;
};

TEST_F(UiRenderTest, APanelWithAButtonAndItsLabelLandInAPng) {
    UiRenderer ui(h.scene, screen.renderer);
    ASSERT_TRUE(ui.boldText().fontLoaded()) << "the game's font is missing from the content folder";
    Image* panel = UiFactory::Panel(h.scene, "panel", &canvas->sceneObject(), kNavy, 12.0f);
    // An inset of 10 units puts the panel at pixels 20 to 460 across and 20 to 300 down.
    UiFactory::Stretch(*panel->rectTransform(), 10.0f);
    Button* button = UiFactory::PillButton(h.scene, "buy", &panel->sceneObject(), kGold, "BUY", 28.0f);
    // 160 × 60 units become 320 × 120 pixels about the centre (240, 160), so the face runs from x
    // = 80 to 400. The sample at x = 110 is 30 pixels in from its left end.
    UiFactory::Place(*button->sceneObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {}, {160, 60});
    ui.Render();
    const PixelBuffer image = Capture();
    // The checks inside Capture don't stop the test, so this one must, before pixels are read from
    // an empty image.
    ASSERT_EQ(image.width(), 480);

    // Outside the panel the screen stays as it was; the panel's corner is rounded off.
    EXPECT_TRUE(Near(image.GetPixel(5, 5), Color::black()));
    // One pixel inside the panel's square corner at (20, 20), so black here can only come from the
    // rounding.
    EXPECT_TRUE(Near(image.GetPixel(21, 21), Color::black()));
    EXPECT_TRUE(Near(image.GetPixel(60, 40), kNavy));
    // The button's face at its left end, clear of the label; the label white in its middle.
    EXPECT_TRUE(Near(image.GetPixel(240 - 130, 160), kGold));
    EXPECT_GT(WhitePixels(image, 240 - 60, 160 - 25, 240 + 60, 160 + 25), 300);
    // This box holds panel but no button, so white here would be a label drawn in the wrong place.
    EXPECT_EQ(WhitePixels(image, 20, 20, 120, 100), 0);

    // Disabled, the face fades towards the panel and loses its colour.
    button->setInteractable(false);
    ui.Render();
    const Color disabled = ScreenCapture::Read(screen.renderer)->GetPixel(240 - 130, 160);
    EXPECT_FALSE(Near(disabled, kGold, 0.1f));
    // Red minus blue measures how strong the gold is: about 0.78 when enabled, and less once the
    // colour is washed out.
    EXPECT_LT(disabled.r - disabled.b, kGold.r - kGold.b);
}

TEST_F(UiRenderTest, AFilledBarShowsItsShareAndAClippingParentCutsItsChildren) {
    UiRenderer ui(h.scene, screen.renderer);
    Image* bar = UiFactory::Panel(h.scene, "bar", &canvas->sceneObject(), Color::green(), 0.0f);
    bar->setSprite({});
    bar->setType(Image::Type::Filled);
    // A quarter of 240 units is 60 units, or 120 pixels: x = 100 falls in the filled part and x =
    // 140 just past it.
    bar->setFillAmount(0.25f);
    UiFactory::Place(*bar->rectTransform(), {0, 1}, {0, 0}, {240, 20});  // the top strip

    RectTransform* viewport = UiFactory::Element(h.scene, "viewport", &canvas->sceneObject());
    UiFactory::Place(*viewport, {0, 0}, {0, 0}, {120, 60});  // the bottom-left quarter
    // The viewport covers pixels 0 to 240 across and 200 to 320 down, while its content would
    // reach x = 480 and y = 80. The two black samples below lie inside the content but outside the
    // viewport, so without clipping they would be red.
    viewport->setClipsChildren(true);
    Image* content = UiFactory::Panel(h.scene, "content", &viewport->sceneObject(), Color::red(), 0.0f);
    UiFactory::Place(*content->rectTransform(), {0, 0}, {0, 0}, {240, 120});
    ui.Render();
    const PixelBuffer image = Capture();

    EXPECT_TRUE(Near(image.GetPixel(100, 10), Color::green()));
    EXPECT_TRUE(Near(image.GetPixel(140, 10), Color::black()));
    EXPECT_TRUE(Near(image.GetPixel(200, 300), Color::red()));
    EXPECT_TRUE(Near(image.GetPixel(300, 300), Color::black()));  // cut at the viewport's right edge
    EXPECT_TRUE(Near(image.GetPixel(200, 150), Color::black()));  // and at its top
}

TEST_F(UiRenderTest, APlainTranslucentQuadDimsWhatIsUnderIt) {
    UiRenderer ui(h.scene, screen.renderer);
    Image* under = UiFactory::Panel(h.scene, "under", &canvas->sceneObject(), Color::white(), 0.0f);
    UiFactory::Stretch(*under->rectTransform());
    Image* dim = UiFactory::Panel(h.scene, "dim", &canvas->sceneObject(), {0, 0, 0, 0.5f}, 0.0f);
    dim->setSprite({});
    UiFactory::Stretch(*dim->rectTransform());
    ui.Render();
    const Color seen = ScreenCapture::Read(screen.renderer)->GetPixel(240, 160);
    // Black at half alpha over white leaves 1 × (1 - 0.5) = 0.5.
    EXPECT_NEAR(seen.r, 0.5f, 0.05f);
}

TEST_F(UiRenderTest, ATurnedElementIsDrawnTurnedAboutItsPivot) {
    UiRenderer ui(h.scene, screen.renderer);
    Image* square = UiFactory::Panel(h.scene, "spinner", &canvas->sceneObject(), Color::red(), 8.0f);
    UiFactory::Place(*square->rectTransform(), {0.5f, 0.5f}, {}, {80, 80});
    // The square is 160 pixels wide, so turned by 45 degrees its corners reach about 80 × 1.41 =
    // 113 pixels from the centre, less the rounding. The point 100 above the centre is therefore
    // covered only when turned, and the point 70 left and 70 up, 99 away along the diagonal, only
    // when not.
    square->sceneObject().transform().setLocalRotation(45.0f);
    ui.Render();
    const PixelBuffer image = *ScreenCapture::Read(screen.renderer);
    EXPECT_TRUE(Near(image.GetPixel(240, 160), Color::red()));
    EXPECT_TRUE(Near(image.GetPixel(240, 160 - 100), Color::red()));        // a corner now points up
    EXPECT_TRUE(Near(image.GetPixel(240 - 70, 160 - 70), Color::black()));  // where a corner was
}

TEST_F(UiRenderTest, TextIsRasterisedAtTheCanvasScaleAndOnlyWhenItChanges) {
    UiRenderer ui(h.scene, screen.renderer);
    Text* label = UiFactory::Label(h.scene, "credits", &canvas->sceneObject(), "1.23M", 20.0f);
    UiFactory::Stretch(*label->rectTransform());
    ui.Render();
    EXPECT_EQ(label->drawnPixelSize(), 40);  // two pixels per canvas unit
    // Taken after the first draw as a baseline. Drawing again, or setting an equal string, must
    // leave it unchanged; a different string adds exactly one.
    const int64_t rendered = ui.regularText().renderCount();
    ui.Render();
    label->setText("1.23M");
    ui.Render();
    EXPECT_EQ(ui.regularText().renderCount(), rendered);
    label->setText("1.24M");
    ui.Render();
    EXPECT_EQ(ui.regularText().renderCount(), rendered + 1);
}

TEST_F(UiRenderTest, LongTextsWrapOrShrinkToFitTheirRectangle) {
    UiRenderer ui(h.scene, screen.renderer);
    Text* amount =
        UiFactory::Label(h.scene, "amount", &canvas->sceneObject(), "123,456,789,012 credits", 30.0f);
    UiFactory::Place(*amount->rectTransform(), {0.5f, 0.5f}, {}, {100, 40});
    // In pixels, the wanted size is 60, the smallest allowed 16 and the width to fit 200. The text
    // is too long at 60, so the size must come out between those bounds with the measured width
    // inside the rectangle.
    amount->setBestFit(true, 8.0f);
    Text* note = UiFactory::Label(h.scene, "note", &canvas->sceneObject(), "Reach level 5 to unlock", 16.0f);
    UiFactory::Place(*note->rectTransform(), {0, 0}, {}, {90, 80});
    // Wrapping keeps the font size and breaks the text at 90 units, or 180 pixels, so the line
    // count is checked here instead of the size.
    note->setWrap(true);
    ui.Render();

    EXPECT_LT(amount->drawnPixelSize(), 60);
    EXPECT_GE(amount->drawnPixelSize(), 16);
    EXPECT_LE(ui.regularText().MeasureWidth(amount->text(), amount->drawnPixelSize()), 200);
    EXPECT_GE(note->lineCount(), 2);
}

}  // namespace
}  // namespace orb::test
