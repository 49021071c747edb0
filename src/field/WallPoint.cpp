/*
 * Finds an anchor's world point by one of three paths, depending on whether it has a layout
 * rectangle and a canvas.
 */
#include "field/WallPoint.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

Vector2 WallPoint::GetScreenPoint() {
    // Remembers a failed lookup too, so it isn't repeated.
    if (!_looked) {
        _rect = sceneObject().GetComponent<RectTransform>();
        _looked = true;
    }
    if (!_rect) {
        return transform().position().xy();
    }
    const Canvas* canvas = _rect->canvas();
    if (!canvas) {
        return _rect->worldPosition().xy();
    }
    return canvas->ScreenToWorldPoint(Canvas::PixelAdjustPoint(_rect->screenPosition())).xy();
}

}  // namespace orb
