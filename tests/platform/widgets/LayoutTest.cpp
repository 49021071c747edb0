/*
 * Checks how a canvas scale factor follows from the screen size, and how anchored rectangles turn
 * into canvas, screen and world positions. The first part runs a table of screens through the
 * scaler alone. The second builds a camera, a canvas and two nested rectangles, then changes the
 * camera's pixel size and reads the same rectangles again, so the layout has to follow the camera
 * without being set up anew.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

struct ScalerCase {
    Vector2 screen;
    float match;
    float expected;
};

class CanvasScalerMatch : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerMatch, ScalesBetweenWidthAndHeightInLogSpace) {
    SceneHarness h;
    auto* scaler = h.scene.CreateObject("canvas")->AddComponent<CanvasScaler>();
    scaler->setReferenceResolution({1080, 1920});
    scaler->setMatchWidthOrHeight(GetParam().match);
    EXPECT_NEAR(scaler->ScaleFactorFor(GetParam().screen), GetParam().expected, 1e-4f);
}

// On 1080 × 2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25. Halfway in log
// space is sqrt(1 × 1.25) = 1.118034; a plain average would give 1.125 and miss the tolerance.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerMatch,
                         ::testing::Values(ScalerCase{{540, 960}, 0.0f, 0.5f},
                                           ScalerCase{{540, 960}, 1.0f, 0.5f},
                                           ScalerCase{{1080, 2400}, 0.0f, 1.0f},
                                           ScalerCase{{1080, 2400}, 1.0f, 1.25f},
                                           ScalerCase{{1080, 2400}, 0.5f, 1.118034f}));

TEST(RectLayout, AnchoredElementsFollowTheScreenIntoTheWorld) {
    SceneHarness h;
    SceneObject* cameraObject = h.scene.CreateObject("camera");
    cameraObject->setTag(Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->setOrthographicSize(8.0f);
    camera->setPixelSize(540, 960);

    SceneObject* root = h.scene.CreateObject("canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(camera);
    root->AddComponent<CanvasScaler>()->setReferenceResolution({1080, 1920});

    // A bottom panel stretched across the screen, 300 units high, and a corner marker on its top-left.
    SceneObject* panelObject = h.scene.CreateObject("bottom", root);
    auto* panel = panelObject->AddComponent<RectTransform>();
    // The anchors span the parent's full width, so a size delta of 0 in x means exactly as wide as
    // the canvas.
    panel->setAnchors({0, 0}, {1, 0});
    panel->setPivot({0.5f, 0});
    panel->setSizeDelta({0, 300});
    auto* corner = h.scene.CreateObject("corner", panelObject)->AddComponent<RectTransform>();
    corner->setAnchors({0, 1}, {0, 1});
    corner->setSizeDelta({0, 0});

    EXPECT_FLOAT_EQ(panel->canvasRect().size.x, 1080.0f);
    // The scale is 540 / 1080 = 0.5, so the panel's top at 300 units lies 150 pixels up.
    EXPECT_EQ(corner->screenPosition(), Vector2(0, 150));
    const Vector3 world = corner->worldPosition();
    EXPECT_NEAR(world.x, -4.5f, 1e-4f);  // half the view's width at 540×960 and size 8
    // 960 pixels show 16 world units, which is 60 pixels a unit: -8 + 2.5 = -5.5.
    EXPECT_NEAR(world.y, -8.0f + 150.0f / 60.0f, 1e-4f);

    camera->setPixelSize(1080, 2400);  // a taller phone: the panel keeps its share of the width
    EXPECT_FLOAT_EQ(panel->canvasRect().size.x, 1080.0f);
    EXPECT_NEAR(corner->worldPosition().x, -8.0f * 1080.0f / 2400.0f, 1e-4f);
}

}  // namespace
}  // namespace orb::test
