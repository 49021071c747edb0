/*
 * Draws small scenes through the world renderer into a software screen and checks the resulting
 * pixels. The fixture sets up a tagged camera, and its helpers add sprites, render a frame, read
 * it back and look up the pixel under a world point. Tests either call the renderer directly or
 * install it as the scene's render hook and step the scene. They cover drawing order, pivots, text
 * reuse, the kept backdrop picture, a missing main camera and the lifetime of the hook.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "SoftwareScreen.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/WorldRenderer.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

constexpr Color kBackground = Color::FromRgba8(20, 24, 40);

// Compares in byte steps, since blending and rounding can shift a channel slightly. Alpha is
// ignored.
bool Near(Color got, Color expected, int tolerance = 3) {
    const auto close = [&](float a, float b) {
        return std::abs(Color::ToByte(a) - Color::ToByte(b)) <= tolerance;
    };
    return close(got.r, expected.r) && close(got.g, expected.g) && close(got.b, expected.b);
}

std::string Describe(Color c) {
    return "(" + std::to_string(Color::ToByte(c.r)) + ", " + std::to_string(Color::ToByte(c.g)) + ", " +
           std::to_string(Color::ToByte(c.b)) + ")";
}

// A white disc one world unit across (128 pixels at 128 pixels per unit).
Sprite DiscSprite() {
    PixelBuffer pixels(128, 128);
    // Radius 63 around pixel 64 keeps the disc clear of the buffer's edges, so its real radius is
    // 63 / 128, about 0.49 units.
    PixelPainter(pixels).FillDisc({64, 64}, 63, Color::white());
    return Sprite::Create(Texture::FromPixels(std::move(pixels), "disc"), 128.0f);
}

// A white bar two units long and half a unit high.
Sprite BarSprite(Vector2 pivot) {
    // At 32 pixels per unit, 64 × 16 pixels make 2 × 0.5 units.
    return Sprite(Texture::FromPixels(PixelBuffer(64, 16, Color::white()), "bar"), {0, 0, 64, 16}, pivot,
                  32.0f);
}

// The field's camera on a 540 × 960 software screen: 96 pixels per world unit, origin at the centre.
class WorldRendererTest : public testing::Test {
  protected:
    void SetUp() override {
        SceneObject* eye = h.scene.CreateObject("Main Camera");
        eye->setTag(Camera::kMainCameraTag);
        // The camera looks along positive z from -10, so an object with a larger z is farther
        // away.
        eye->transform().setPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // This is half the visible height: 10 units over 960 pixels give 96 pixels per unit, and
        // 540 pixels show about 2.8 units to either side of the centre.
        camera->setOrthographicSize(5.0f);
        camera->setBackgroundColor(kBackground);
        world = std::make_unique<WorldRenderer>(h.scene, screen.renderer);
    }
    void TearDown() override { world.reset(); }

    SpriteRenderer* AddSprite(const char* name, Sprite sprite, Vector3 at, Color tint) {
        SceneObject* object = h.scene.CreateObject(name);
        object->transform().setPosition(at);
        auto* sprite_ = object->AddComponent<SpriteRenderer>();
        sprite_->setSprite(std::move(sprite));
        sprite_->setColor(tint);
        return sprite_;
    }
    // What the last frame shows at a world point.
    Color At(const PixelBuffer& frame, Vector3 worldPoint) const {
        // SDL counts rows from the top, hence the frame height. With the camera at its starting
        // place, (-1.5, 2) lands at x = 270 - 144 = 126 and y = 480 - 192 = 288. The camera must
        // not have moved since the frame was drawn, because its current position is used.
        const Vector2 sdl = Camera::ToSdlPixel(camera->WorldToScreenPoint(worldPoint), frame.height());
        return frame.GetPixel(static_cast<int>(sdl.x), static_cast<int>(sdl.y));
    }
    // Renders directly, without stepping the scene, so no time passes between frames. If the read
    // fails, the test is marked as failed and an empty buffer comes back.
    PixelBuffer DrawFrame() {
        world->Render();
        std::optional<PixelBuffer> frame = ScreenCapture::Read(screen.renderer);
        EXPECT_TRUE(frame.has_value());
        return frame ? std::move(*frame) : PixelBuffer();
    }

    // Members are destroyed in reverse order, so the renderer under test goes before the scene and
    // the screen it was given references to. Keep the screen first.
    SoftwareScreen screen{540, 960};
    SceneHarness h;
    Camera* camera = nullptr;
    std::unique_ptr<WorldRenderer> world;
};

TEST_F(WorldRendererTest, AFrameOfSpriteTextAndParticlesLandsInAPng) {
    const Color tint{0.9f, 0.3f, 0.2f, 1.0f};
    SpriteRenderer* disc = AddSprite("circle", DiscSprite(), {-1.5f, 2.0f, 0.0f}, tint);
    disc->transform().setLocalScale({1.5f, 1.5f, 1.0f});

    SceneObject* hp = h.scene.CreateObject("hp");
    hp->transform().setPosition({1.5f, 2.0f, 0.0f});
    auto* label = hp->AddComponent<TextLabel>();
    label->setText("888");
    label->setFontSize(1.0f);
    label->setColor(Color::yellow());

    SceneObject* pop = h.scene.CreateObject("pop");
    pop->transform().setPosition({0.0f, -2.0f, 0.0f});
    auto* sparks = pop->AddComponent<ParticleSystem>();
    sparks->main.startColor = Color{0.2f, 0.8f, 1.0f, 1.0f};
    sparks->main.startSize = 0.6f;
    sparks->main.startSpeed = 3.0f;
    sparks->main.burstCount = 24;

    // From here on a scene step also renders, so the image saved below is the one left by the last
    // of the six steps.
    world->Install();
    h.Step(6);  // the sparks are out, a tenth of a second into their lives
    EXPECT_EQ(world->drawCount(), 3);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orbsmash-render-test";
    std::filesystem::create_directories(folder);
    // Saving and loading again puts the PNG writer and reader under test along with the drawing.
    const std::string png = (folder / "world-frame.png").string();
    ASSERT_TRUE(ScreenCapture::SavePng(screen.renderer, png));
    const std::optional<PixelBuffer> frame = PixelBuffer::LoadPng(png);
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->width(), 540);
    ASSERT_EQ(frame->height(), 960);

    // The scaled disc has a radius of 1.5 × 63 / 128, about 0.74 units, so 0.7 from its centre is
    // still tinted while 0.8 below is already background.
    for (const Vector3 inside :
         {Vector3{-1.5f, 2.0f}, Vector3{-1.5f + 0.7f, 2.0f}, Vector3{-1.5f, 2.0f - 0.7f}}) {
        EXPECT_TRUE(Near(At(*frame, inside), tint)) << Describe(At(*frame, inside));
    }
    for (const Vector3 outside : {Vector3{-1.5f + 0.8f, 2.0f}, Vector3{-2.5f, -4.5f}, Vector3{2.6f, 4.9f}}) {
        EXPECT_TRUE(Near(At(*frame, outside), kBackground)) << Describe(At(*frame, outside));
    }

    // The text: some yellow pixels around the label, background between its glyphs.
    int yellow = 0;
    int background = 0;
    // A step of 0.02 units is just under two pixels, which gives about a hundred samples along one
    // row through the middle of the text.
    for (float x = 0.5f; x <= 2.5f; x += 0.02f) {
        const Color c = At(*frame, {x, 2.0f});
        yellow += Near(c, Color::yellow(), 8) ? 1 : 0;
        background += Near(c, kBackground) ? 1 : 0;
    }
    EXPECT_GT(yellow, 10);
    EXPECT_GT(background, 10);

    // The sparks: bluish light near where they were thrown, not in the far corner.
    int lit = 0;
    for (float x = -1.0f; x <= 1.0f; x += 0.05f) {
        for (float y = -3.0f; y <= -1.0f; y += 0.05f) {
            const Color c = At(*frame, {x, y});
            // The background's own blue exceeds its red by 20 / 255, about 0.08, so it cannot pass
            // the 0.15 margin by itself.
            lit += (c.b > c.r + 0.15f && !Near(c, kBackground, 10)) ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20);
    Log::Info("The test frame is in " + png);
}

TEST_F(WorldRendererTest, TextIsRasterisedAgainOnlyWhenItChanges) {
    SceneObject* hp = h.scene.CreateObject("hp");
    auto* label = hp->AddComponent<TextLabel>();
    label->setText("150");
    DrawFrame();
    hp->transform().setLocalScale({1.3f, 1.3f, 1.0f});  // a hit pulse
    label->setColor(Color::white());                    // a hit flash
    DrawFrame();
    // Scale and colour are applied to the picture already rasterised, so a pulse or a flash must
    // not cost another render.
    EXPECT_EQ(world->textCache().renderCount(), 1);
    label->setText("149");
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(world->textCache().renderCount(), 2);
}

// Sprite a is created before b, and both cover the same spot, so the colour at the origin tells
// which was drawn last.
struct OrderCase {
    const char* what;
    int orderA;
    float zA;
    int orderB;
    float zB;
    bool aOnTop;
};

TEST_F(WorldRendererTest, DrawsBySortingOrderThenFartherFirstThenCreationOrder) {
    const OrderCase cases[] = {
        {"all equal: the later one on top", 0, 0, 0, 0, false},
        {"higher order on top", 1, 0, 0, 0, true},
        {"nearer on top", 0, 0, 0, 5, true},
        {"farther below", 0, 5, 0, 0, false},
        {"order beats depth", 0, -5, 1, 5, false},
    };
    for (const OrderCase& c : cases) {
        SpriteRenderer* a = AddSprite("a", DiscSprite(), {0, 0, c.zA}, Color::red());
        SpriteRenderer* b = AddSprite("b", DiscSprite(), {0, 0, c.zB}, Color::blue());
        a->setSortingOrder(c.orderA);
        b->setSortingOrder(c.orderB);
        const PixelBuffer frame = DrawFrame();
        EXPECT_TRUE(Near(At(frame, {0, 0}), c.aOnTop ? Color::red() : Color::blue())) << c.what;
        // Switched off, they are not drawn at all.
        a->sceneObject().SetActive(false);
        // The pairs stay in the scene for the rest of the loop, so they must be inactive or they
        // would cover the next case.
        b->sceneObject().SetActive(false);
        EXPECT_TRUE(Near(At(DrawFrame(), {0, 0}), kBackground)) << c.what;
    }
}

// Each case names one world point that the bar must cover and one that it must leave as
// background.
struct PlacementCase {
    const char* what;
    Vector2 pivot;
    float degrees;
    bool flipX;
    Vector3 scale;
    Vector3 covered;
    Vector3 uncovered;
};

TEST_F(WorldRendererTest, SpritesTurnMirrorAndScaleAboutTheirPivot) {
    // The bar is 2 × 0.5 units and sits with its pivot on the origin.
    const PlacementCase cases[] = {
        {"left pivot: reaches right", {0, 0.5f}, 0, false, {1, 1, 1}, {1.8f, 0}, {-0.2f, 0}},
        {"turned a quarter: reaches up", {0, 0.5f}, 90, false, {1, 1, 1}, {0, 1.8f}, {1.0f, 0}},
        {"turned back: reaches down", {0, 0.5f}, -90, false, {1, 1, 1}, {0, -1.8f}, {0, 1.0f}},
        {"mirrored about the pivot: reaches left", {0, 0.5f}, 0, true, {1, 1, 1}, {-1.8f, 0}, {0.2f, 0}},
        {"a negative scale mirrors too", {0, 0.5f}, 0, false, {-1, 1, 1}, {-1.8f, 0}, {0.2f, 0}},
        {"scaled", {0, 0.5f}, 0, false, {1.25f, 2, 1}, {2.3f, 0.45f}, {1.0f, 0.6f}},
        {"scaled, beyond its end", {0, 0.5f}, 0, false, {1.25f, 2, 1}, {0.1f, -0.45f}, {2.7f, 0}},
        {"bottom pivot: above the origin", {0.5f, 0}, 0, false, {1, 1, 1}, {0.9f, 0.4f}, {0, -0.1f}},
    };
    // For the scaled cases the bar becomes 2 × 1.25 = 2.5 long and 0.5 × 2 = 1 high. With its
    // pivot at the middle of the left end it spans x from 0 to 2.5 and y from -0.5 to 0.5, so
    // (2.3, 0.45) is covered while (1, 0.6) and (2.7, 0) are not.
    for (const PlacementCase& c : cases) {
        SpriteRenderer* bar = AddSprite("bar", BarSprite(c.pivot), {0, 0, 0}, Color::green());
        bar->transform().setRotation(c.degrees);
        bar->transform().setLocalScale(c.scale);
        bar->setFlipX(c.flipX);
        const PixelBuffer frame = DrawFrame();
        EXPECT_TRUE(Near(At(frame, c.covered), Color::green()))
            << c.what << ": " << Describe(At(frame, c.covered));
        EXPECT_TRUE(Near(At(frame, c.uncovered), kBackground))
            << c.what << ": " << Describe(At(frame, c.uncovered));
        h.scene.Destroy(&bar->sceneObject());
        // Runs a frame so that the destroyed bar is out of the scene before the next case draws.
        h.Step();
    }
}

// A backdrop is painted once into a picture kept between frames: each frame must still show it as it is now,
// under whatever is drawn on top of it.
TEST_F(WorldRendererTest, ABackdropFollowsEveryChangeOfItselfAndTheCamera) {
    // Centred on the origin, the bar spans x from -1 to 1 and y from -0.25 to 0.25, so the disc at
    // 1.5 starts out just clear of its end.
    SpriteRenderer* plate = AddSprite("plate", BarSprite({0.5f, 0.5f}), {0, 0, 1}, Color::green());
    plate->setBackdrop(true);
    plate->setSortingOrder(-10);
    SpriteRenderer* disc = AddSprite("disc", DiscSprite(), {1.5f, 0, 0}, Color::red());
    // Draws a new frame per call, so two calls with no change between them also check that the
    // kept picture is shown again correctly.
    const auto expect = [&](Vector3 at, Color color, const char* when) {
        const PixelBuffer frame = DrawFrame();
        EXPECT_TRUE(Near(At(frame, at), color)) << when << ": " << Describe(At(frame, at));
    };

    expect({-0.5f, 0}, Color::green(), "first frame");
    expect({1.5f, 0}, Color::red(), "first frame, beside it");
    disc->transform().setPosition({-0.5f, 0, 0});
    expect({-0.5f, 0}, Color::red(), "drawn on top of the kept picture");
    disc->sceneObject().SetActive(false);
    expect({-0.5f, 0}, Color::green(), "nothing left on top");
    plate->setColor(Color::blue());
    expect({-0.5f, 0}, Color::blue(), "tinted");
    plate->transform().setPosition({0, 2, 1});
    expect({-0.5f, 0}, kBackground, "moved away");
    expect({-0.5f, 2}, Color::blue(), "moved there");
    // The plate's centre moves on screen from (270, 288) to (174, 480). The point checked next
    // lands at (126, 480), which the old picture left as background, so reusing that picture would
    // fail.
    camera->transform().setPosition({1, 2, -10});
    expect({-0.5f, 2}, Color::blue(), "the camera moved");
    expect({-0.5f, 0}, kBackground, "the camera moved, below it");
    plate->sceneObject().SetActive(false);
    expect({-0.5f, 2}, kBackground, "switched off");
}

TEST_F(WorldRendererTest, WithoutAMainCameraTheScreenIsClearedAndTheLogSaysSoOnce) {
    AddSprite("circle", DiscSprite(), {0, 0, 0}, Color::red());
    // The camera component still exists; losing the tag is enough for the renderer to find no main
    // camera.
    camera->sceneObject().setTag("Untagged");
    LogCapture log;
    const PixelBuffer frame = DrawFrame();
    DrawFrame();
    // This is the centre of the screen, where the disc would have been. Black rather than the
    // camera's background colour shows that no camera setting was used.
    EXPECT_TRUE(Near(frame.GetPixel(270, 480), Color::black()));
    EXPECT_EQ(log.Count("MainCamera"), 1);
    EXPECT_EQ(world->drawCount(), 0);
}

TEST_F(WorldRendererTest, TheInstalledHookOutlivesTheRendererHarmlessly) {
    world->Install();
    h.Step();
    world.reset();
    h.Step();  // would touch the freed renderer if the hook still pointed at it
}

}  // namespace
}  // namespace orb::test
