/*
 * Converts points between world, viewport and screen space for an unrotated orthographic view, and
 * finds the main camera. World and screen points are converted by way of the viewport, so the
 * view's size and the pixel size each enter in a step of their own. Cameras add themselves to a
 * shared list when constructed and leave it when destroyed, and MainOf searches that list. The
 * setters enforce a positive minimum because the conversions divide by these sizes.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace orb {
namespace {

// Every camera in creation order; kept outside the scene so finding the main one allocates nothing.
std::vector<Camera*>& Cameras() {
    // Built on first use, so the list exists before the first camera registers.
    static std::vector<Camera*> cameras;
    return cameras;
}

constexpr float kSmallestSize = 1e-4f;

}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& cameras = Cameras();
    // Erasing this way keeps the others in creation order, which decides which of several matching
    // cameras MainOf returns.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
    const Scene* scene = Scene::current();
    return scene ? MainOf(*scene) : nullptr;
}

Camera* Camera::MainOf(const Scene& scene) {
    for (Camera* camera : Cameras()) {
        if (&camera->scene() == &scene && camera->isActiveAndEnabled() &&
            camera->sceneObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::setOrthographicSize(float size) {
    _orthographicSize = std::max(size, kSmallestSize);
}

void Camera::setPixelSize(int width, int height) {
    _pixelWidth = std::max(width, 1);
    _pixelHeight = std::max(height, 1);
}

// With size 5 and 540 x 960 pixels the half width is 5 × 0.5625 = 2.8125, so a point 2.8125 to the
// right of the eye gives 2.8125 / 5.625 + 0.5 = 1, the right edge. Nothing is clamped: points out
// of view land outside 0..1.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * aspect();
    return {(world.x - eye.x) / (2.0f * halfWidth) + 0.5f, (world.y - eye.y) / (2.0f * halfHeight) + 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 eye = transform().position();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * aspect();
    return {eye.x + (viewport.x - 0.5f) * 2.0f * halfWidth, eye.y + (viewport.y - 0.5f) * 2.0f * halfHeight,
            eye.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(_pixelWidth), screen.y / static_cast<float>(_pixelHeight),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(_pixelWidth), viewport.y * static_cast<float>(_pixelHeight),
            viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// On a screen 960 high, y = 100 becomes 860. The z of 0 makes ScreenToWorldPoint put the point on
// the camera's own plane.
Vector3 Camera::FromSdlPixel(Vector2 sdlPoint, int screenHeight) {
    return {sdlPoint.x, static_cast<float>(screenHeight) - sdlPoint.y, 0.0f};
}

Vector2 Camera::ToSdlPixel(Vector3 screenPoint, int screenHeight) {
    return {screenPoint.x, static_cast<float>(screenHeight) - screenPoint.y};
}

}  // namespace orb
