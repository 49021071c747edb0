/*
 * Waits for the end of the scene's first frame, then compares the left edge of the screen with the
 * field's left anchor, both in world units. Only an anchor outside the view leads to a zoom and a
 * vertical move.
 */
#include "field/CameraController.h"

#include "field/GameFieldController.h"
#include "field/WallPoint.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace orb {

void CameraController::setBottomLeftWallPoint(WallPoint* point) {
    _bottomLeftWallPoint = point ? point->RefTo(point) : Ref<WallPoint>();
}

void CameraController::Start() {
    StartRoutine(Fit());
}

Routine CameraController::Fit() {
    co_await EndOfFrame();
    cam = sceneObject().GetComponent<Camera>();
    if (!cam || !_bottomLeftWallPoint) {
        Log::Error("CameraController: needs a camera on its object and the field's bottom-left anchor");
        co_return;
    }
    const float screenLeft = cam->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    const float anchorX = _bottomLeftWallPoint->position().x;
    // A screen left edge at x = 0 would give no ratio to zoom by.
    if (anchorX < screenLeft && screenLeft != 0.0f) {
        // A screen edge at -3 and an anchor at -4.5 turn a size of 5 into 7.5. The plain ratio
        // holds for a camera at x = 0, where the edge grows in step with the size.
        cam->setOrthographicSize(anchorX * cam->orthographicSize() / screenLeft);
        // Read after the zoom, which moves the bottom edge too.
        const float viewBottom = cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).y;
        const GameFieldController* field = GameFieldController::instance();
        const float fieldY = field ? field->transform().position().y : 0.0f;
        Vector3 eye = transform().position();
        eye.y += fieldY - viewBottom;
        transform().setPosition(eye);
    }
}

}  // namespace orb
