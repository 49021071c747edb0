#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiFactory.h"
#include "platform/widgets/UiLayout.h"
#include "support/SceneHarness.h"
#include "ui/ScreenScaler.h"

namespace orb::test {
namespace {

struct Size {
    const char* name;
    int width;
    int height;
};

class FittedLayout : public ::testing::TestWithParam<Size> {};

// The game's set-up: a camera of half-height 8 and a canvas laid out at 1080 × 1920, matched on its height,
// both fitted. A top panel spans the canvas and a button sits in its top-right corner.
TEST_P(FittedLayout, AnchoredElementsStayOnScreenAndTheFieldKeepsItsWidth) {
    SceneHarness h;
    const int w = GetParam().width;
    const int hgt = GetParam().height;
    SceneObject* eye = h.scene.CreateObject("Main Camera");
    eye->setTag(Camera::kMainCameraTag);
    auto* camera = eye->AddComponent<Camera>();
    camera->setOrthographicSize(8.0f);
    camera->setPixelSize(w, hgt);
    Canvas* canvas = UiFactory::ScreenCanvas(h.scene, "Canvas", {1080, 1920}, 1.0f);
    RectTransform* top = UiFactory::Element(h.scene, "TopPanel", &canvas->sceneObject());
    top->setAnchors({0, 1}, {1, 1});
    top->setPivot({0.5f, 1});
    top->setSizeDelta({0, 260});
    RectTransform* button = UiFactory::Element(h.scene, "Settings", &top->sceneObject());
    UiFactory::Place(*button, {1, 1}, {-40, -40}, {120, 120});
    h.scene.CreateObject("ScreenScaler")->AddComponent<ScreenScaler>();
    h.Step();

    UiLayout layout;
    layout.Build(h.scene, {static_cast<float>(w), static_cast<float>(hgt)});
    const UiLayout::Node* panel = layout.Find(top);
    const UiLayout::Node* corner = layout.Find(button);
    ASSERT_TRUE(panel && corner);
    EXPECT_NEAR(panel->screenRect.size.x, static_cast<float>(w), 0.5f);
    EXPECT_NEAR(panel->screenRect.max().y, static_cast<float>(hgt), 0.5f);
    const float scale = canvas->scaleFactor();
    EXPECT_NEAR(corner->screenRect.max().x, static_cast<float>(w) - 40.0f * scale, 0.5f);
    EXPECT_GE(corner->screenRect.min.x, 0.0f);
    EXPECT_LE(corner->screenRect.max().y, static_cast<float>(hgt));
    // The field is laid out for the width a 9:16 screen shows at half-height 8: never cut at the sides.
    EXPECT_GE(camera->orthographicSize() * camera->aspect(), 8.0f * ScreenScaler::kReferenceAspect - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, FittedLayout,
                         ::testing::Values(Size{"Phone540x960", 540, 960}, Size{"Phone1080x1920", 1080, 1920},
                                           Size{"Tall1440x3120", 1440, 3120}, Size{"ThreeByFour", 768, 1024},
                                           Size{"NineByTwentyOne", 900, 2100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orb::test
