/*
 * Checks how an orthographic Camera converts between world, screen, viewport and SDL pixel
 * coordinates, and which camera counts as the main one. CameraMapping builds one camera per pair
 * of screen size and orthographic size, and works out the view's half extents itself, so that
 * expected points do not come from the code under test. The remaining tests need no such set-up:
 * one calls the static SDL conversions, the other switches cameras on and off in two scenes.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace orb::test {
namespace {

// Compares component by component, so a failure names the axis. The tolerance is the caller's
// choice because pixel values run into the thousands, where a float is coarser than at world
// sizes.
void ExpectNear(Vector3 got, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(got.x, expected.x, tolerance) << what;
    EXPECT_NEAR(got.y, expected.y, tolerance) << what;
    EXPECT_NEAR(got.z, expected.z, tolerance) << what;
}

struct ScreenSize {
    int width;
    int height;
};

// Screen size × orthographic size; the camera sits off the origin so a forgotten offset shows.
class CameraMapping : public testing::TestWithParam<std::tuple<ScreenSize, float>> {
  protected:
    // The orthographic size is half the view's height, and the width follows from the screen's
    // shape: with 540 × 960 and size 5, halfWidth is 5 × 540 / 960 = 2.8125.
    void SetUp() override {
        SceneObject* object = scene.CreateObject("camera");
        object->transform().setPosition({1.5f, -2.0f, -10.0f});
        camera = object->AddComponent<Camera>();
        const auto [screen, size] = GetParam();
        camera->setPixelSize(screen.width, screen.height);
        camera->setOrthographicSize(size);
        w = static_cast<float>(screen.width);
        h = static_cast<float>(screen.height);
        halfHeight = size;
        halfWidth = size * w / h;
    }
    Scene scene;
    // Obtained from the scene in SetUp; the test does not delete it.
    Camera* camera = nullptr;
    float w = 0, h = 0, halfWidth = 0, halfHeight = 0;
};

// Screen y grows upwards, so (0, 0) is the bottom left. The z of a screen or viewport point is the
// distance in front of the camera: the camera sits at z = -10, so 10 lands on world z = 0 and 0
// stays at -10.
TEST_P(CameraMapping, ScreenCornersAndCentreLandOnTheViewEdges) {
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {1.5f - halfWidth, -2.0f - halfHeight, 0.0f}, 1e-4f,
               "bottom-left, 10 in front of the camera");
    ExpectNear(camera->ScreenToWorldPoint({w, h, 0}), {1.5f + halfWidth, -2.0f + halfHeight, -10.0f}, 1e-4f,
               "top-right");
    ExpectNear(camera->ScreenToWorldPoint({w / 2, h / 2, 0}), {1.5f, -2.0f, -10.0f}, 1e-4f, "centre");
    ExpectNear(camera->WorldToViewportPoint({1.5f + halfWidth, -2.0f, 0.0f}), {1.0f, 0.5f, 10.0f}, 1e-5f,
               "right edge in the viewport");
    ExpectNear(camera->ViewportToWorldPoint({0.0f, 1.0f, 10.0f}),
               {1.5f - halfWidth, -2.0f + halfHeight, 0.0f}, 1e-4f, "top-left from the viewport");
    // The screen's height spans twice the half height: 960 pixels over 10 units is 96 pixels per
    // unit.
    EXPECT_NEAR(camera->pixelsPerUnit(), h / (2.0f * halfHeight), 1e-4f);
}

TEST_P(CameraMapping, EverySpaceRoundTrips) {
    // Two opposite corners and two points off the centre lines, so that swapped axes or a missed
    // flip cannot cancel out.
    for (const Vector3 screen :
         {Vector3{0, 0, 5}, Vector3{w, h, 5}, Vector3{123.25f, 456.5f, 5}, Vector3{w * 0.9f, 3, 5}}) {
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        // Results in pixels are allowed an error of 0.01, those in world units 0.0001.
        ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f, "screen → world → screen");
        const Vector3 viewport = camera->ScreenToViewportPoint(screen);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-4f, "screen → viewport → world");
        ExpectNear(camera->WorldToViewportPoint(world), viewport, 1e-5f, "world → viewport");
        ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f, "viewport → screen");
    }
}

// Two screens of different proportions by two sizes give four cameras.
INSTANTIATE_TEST_SUITE_P(Sizes, CameraMapping,
                         testing::Combine(testing::Values(ScreenSize{540, 960}, ScreenSize{1170, 2532}),
                                          testing::Values(5.0f, 7.25f)));

// SDL counts rows from the top, so y becomes height - y in both directions: 100 turns into 860.
// The x coordinate is left alone.
TEST(CameraSdlPixels, SdlPointsAreFlippedAgainstTheScreenHeight) {
    const Vector3 screen = Camera::FromSdlPixel({10.0f, 0.0f}, 960);
    EXPECT_EQ(screen, Vector3(10.0f, 960.0f, 0.0f));  // SDL's top row is the top of the screen
    EXPECT_EQ(Camera::FromSdlPixel({10.0f, 960.0f}, 960), Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(Camera::ToSdlPixel({33.0f, 100.0f, 0.0f}, 960), Vector2(33.0f, 860.0f));
}

TEST(CameraMain, IsTheFirstActiveCameraTaggedMainInTheCurrentScene) {
    Scene other;  // an older scene's tagged camera does not count once a newer scene is current
    SceneObject* elsewhere = other.CreateObject("elsewhere");
    elsewhere->setTag(Camera::kMainCameraTag);
    elsewhere->AddComponent<Camera>();

    Scene scene;
    scene.CreateObject("untagged")->AddComponent<Camera>();
    // The last argument creates the object inactive. It is tagged and comes before first, so a
    // search that ignored the active state would pick it.
    SceneObject* off = scene.CreateObject("off", nullptr, false);
    off->setTag(Camera::kMainCameraTag);
    off->AddComponent<Camera>();
    SceneObject* first = scene.CreateObject("first");
    first->setTag(Camera::kMainCameraTag);
    Camera* firstCamera = first->AddComponent<Camera>();
    SceneObject* second = scene.CreateObject("second");
    second->setTag(Camera::kMainCameraTag);
    Camera* secondCamera = second->AddComponent<Camera>();

    // Camera::main() looks in the current scene, so the checks below mean nothing unless this
    // holds.
    ASSERT_EQ(Scene::current(), &scene);
    EXPECT_EQ(Camera::main(), firstCamera);
    // From here the candidates drop out one at a time: an inactive object, then a disabled
    // component, and then none is left.
    first->SetActive(false);
    EXPECT_EQ(Camera::main(), secondCamera);
    secondCamera->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // With first inactive and second's camera disabled, this is the one remaining candidate.
    off->SetActive(true);
    EXPECT_EQ(Camera::main()->sceneObject().name(), "off");
    // MainOf searches the scene it is given, even though that one is not current.
    EXPECT_EQ(Camera::MainOf(other)->sceneObject().name(), "elsewhere");
}

}  // namespace
}  // namespace orb::test
