/*
 * Checks how ScreenScaler adapts cameras and canvases to the screen's shape. BuildScreen makes a
 * main camera and a canvas with known starting values, a ScreenScaler is added after them, and a
 * harness step lets it do the first fit. Later fits come from ScaleAll or from the scene's
 * onScreenResized. The tests share one rule: a fit starts from the original values, so repeating
 * it changes nothing. They also cover ignored and inactive objects, a scene with no main camera,
 * and a second scaler arriving with another scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Canvas.h"
#include "support/SceneHarness.h"
#include "ui/ScreenScaler.h"

namespace orb::test {
namespace {

// Non-owning pointers to the two components whose values the scaler changes; the objects were
// created in the scene passed to BuildScreen.
struct Fitted {
    Camera* camera;
    CanvasScaler* canvasScaler;
};

// A main camera of orthographic size 5 on a screen of the given pixels and a canvas matched on its height.
Fitted BuildScreen(Scene& scene, int width, int height) {
    // The tag is what makes this the main camera; the fit of the canvases depends on finding one.
    SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->setTag(Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->setOrthographicSize(5.0f);
    camera->setPixelSize(width, height);
    auto* canvasScaler = scene.CreateObject("Canvas")->AddComponent<CanvasScaler>();
    // A match of 1 follows the height entirely, so a fitted value below 1 shows how far the canvas
    // has leaned towards the width.
    canvasScaler->setMatchWidthOrHeight(1.0f);
    return {camera, canvasScaler};
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
    float orthographicSize;
    float match;
};

class ScreenFitting : public ::testing::TestWithParam<ScreenCase> {};

// On 1080 x 2340 the aspect is 0.461538 against the 9:16 reference of 0.5625. The camera grows by
// 0.5625 / 0.461538 = 1.21875, from 5 to 6.09375, and the match shrinks by the inverse, from 1 to
// 0.820513. Screens at or above the reference aspect keep their values.
TEST_P(ScreenFitting, NarrowScreensShowMoreHeightAndLeanTowardsTheWidthOnce) {
    SceneHarness h;
    // The capture has to exist before the step, because the fit writes its log lines during it.
    LogCapture log;
    const Fitted fitted = BuildScreen(h.scene, GetParam().width, GetParam().height);
    h.scene.CreateObject("ScreenScaler")->AddComponent<ScreenScaler>();
    h.Step();
    EXPECT_NEAR(fitted.camera->orthographicSize(), GetParam().orthographicSize, 1e-5f);
    EXPECT_NEAR(fitted.canvasScaler->matchWidthOrHeight(), GetParam().match, 1e-4f);
    EXPECT_TRUE(log.Contains("### Scale All"));
    EXPECT_TRUE(log.Contains("### SCale camera Main Camera"));
    EXPECT_TRUE(log.Contains("### SCale canvasScaler Canvas"));

    // Fitting the already fitted camera again would give 6.09375 x 1.21875 = 7.43, so equal values
    // prove that the second call does not compound.
    ScreenScaler::instance()->ScaleAll();
    EXPECT_NEAR(fitted.camera->orthographicSize(), GetParam().orthographicSize, 1e-5f);
    EXPECT_NEAR(fitted.canvasScaler->matchWidthOrHeight(), GetParam().match, 1e-4f);
}

// The row with height 0 has no usable aspect, and the starting values must survive it. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitting,
                         ::testing::Values(ScreenCase{"Tall1080x2340", 1080, 2340, 6.09375f, 0.820513f},
                                           ScreenCase{"Reference1080x1920", 1080, 1920, 5.0f, 1.0f},
                                           ScreenCase{"Landscape1920x1080", 1920, 1080, 5.0f, 1.0f},
                                           ScreenCase{"ThreeByFour", 768, 1024, 5.0f, 1.0f},
                                           ScreenCase{"Minimised", 1080, 0, 5.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ignore marker sits on the main camera itself: its size stays at 5, yet its screen shape
// still drives the canvas, which is fitted as usual. The overlay's size is never set here, so its
// expected 6.09375 relies on a camera starting at 5.
TEST(ScreenScaler, IgnoredObjectsKeepTheirValuesAndInactiveOnesAreFittedToo) {
    SceneHarness h;
    const Fitted fitted = BuildScreen(h.scene, 1080, 2340);
    SceneObject* other = h.scene.CreateObject("Overlay Camera", nullptr, false);
    auto* overlay = other->AddComponent<Camera>();
    overlay->setPixelSize(1080, 2340);
    fitted.camera->sceneObject().AddComponent<ScreenScalerIgnore>();
    h.scene.CreateObject("ScreenScaler")->AddComponent<ScreenScaler>();
    h.Step();
    EXPECT_FLOAT_EQ(fitted.camera->orthographicSize(), 5.0f);
    EXPECT_NEAR(overlay->orthographicSize(), 6.09375f, 1e-5f);
    EXPECT_NEAR(fitted.canvasScaler->matchWidthOrHeight(), 0.820513f, 1e-4f);
}

// With no camera in the scene there is no aspect to fit to, so the match must stay at 1 instead of
// being computed from nothing.
TEST(ScreenScaler, WithoutAMainCameraCanvasesAreLeftAsTheyAreAndTheLogSaysSo) {
    SceneHarness h;
    LogCapture log;
    auto* canvasScaler = h.scene.CreateObject("Canvas")->AddComponent<CanvasScaler>();
    canvasScaler->setMatchWidthOrHeight(1.0f);
    h.scene.CreateObject("ScreenScaler")->AddComponent<ScreenScaler>();
    h.Step();
    EXPECT_FLOAT_EQ(canvasScaler->matchWidthOrHeight(), 1.0f);
    EXPECT_TRUE(log.Contains("No main camera"));
}

TEST(ScreenScaler, ResizingRefitsFromTheOriginalValuesWithoutCompounding) {
    SceneHarness h;
    const Fitted fitted = BuildScreen(h.scene, 1080, 2340);
    h.scene.CreateObject("ScreenScaler")->AddComponent<ScreenScaler>();
    h.Step();
    // Going to the reference shape must restore exactly 5 and 1, which works only if the original
    // values were kept.
    h.scene.onScreenResized(1080, 1920);
    EXPECT_FLOAT_EQ(fitted.camera->orthographicSize(), 5.0f);
    EXPECT_FLOAT_EQ(fitted.canvasScaler->matchWidthOrHeight(), 1.0f);
    // Three growths on top of one another would reach 5 x 1.21875 x 1.21875 x 1.21875, about 9.05,
    // instead of 6.09375.
    for (int i = 0; i < 3; ++i) {
        h.scene.onScreenResized(1080, 2340);
    }
    EXPECT_NEAR(fitted.camera->orthographicSize(), 6.09375f, 1e-5f);
    EXPECT_NEAR(fitted.canvasScaler->matchWidthOrHeight(), 0.820513f, 1e-4f);
    h.scene.onScreenResized(1080, 0);  // minimised: the fit stays
    EXPECT_NEAR(fitted.camera->orthographicSize(), 6.09375f, 1e-5f);
    // A division by the zero height would show up here as an infinite or NaN match.
    EXPECT_TRUE(std::isfinite(fitted.canvasScaler->matchWidthOrHeight()));
    // A second ScaleAll after the refit leaves the refitted objects alone.
    ScreenScaler::instance()->ScaleAll();
    EXPECT_NEAR(fitted.camera->orthographicSize(), 6.09375f, 1e-5f);
}

TEST(ScreenScaler, ASecondFitterInALaterSceneGoesAndTheFirstFitsThatScene) {
    SceneHarness h;
    // Filled in by the second scene's builder through a reference capture; it stays null if that
    // builder never runs, which is checked before use.
    Camera* later = nullptr;
    h.scene.RegisterScene("first", [](Scene& scene) {
        BuildScreen(scene, 1080, 2340);
        scene.CreateObject("ScreenScaler")->AddComponent<ScreenScaler>();
    });
    h.scene.RegisterScene("second", [&later](Scene& scene) {
        later = BuildScreen(scene, 1080, 2340).camera;
        scene.CreateObject("ScreenScaler")->AddComponent<ScreenScaler>();
    });
    h.scene.LoadSceneNow("first");
    h.Step();
    ScreenScaler* first = ScreenScaler::instance();
    ASSERT_NE(first, nullptr);
    h.scene.LoadScene("second");
    h.Step();
    h.Step();
    EXPECT_EQ(ScreenScaler::instance(), first);
    // Counting the components catches a leftover second scaler, which a look at instance() alone
    // would miss.
    EXPECT_EQ(h.scene.FindObjectsOfType<ScreenScaler>().size(), 1u);
    ASSERT_NE(later, nullptr);
    EXPECT_NEAR(later->orthographicSize(), 6.09375f, 1e-5f);
}

}  // namespace
}  // namespace orb::test
