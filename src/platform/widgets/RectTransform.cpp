/*
 * Works out where an element lies from its anchors, offset, size and pivot. canvasRect climbs
 * through ParentRect to the canvas and applies RectIn at each level on the way back. Nothing is
 * cached, so a change to an ancestor shows at the next call, at the cost of a new climb.
 */
#include "platform/widgets/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/Canvas.h"

namespace orb {

// The element's own object is tried last, so inside nested canvases an outer one wins over its
// own.
Canvas* RectTransform::canvas() const {
    for (SceneObject* object = sceneObject().parent(); object; object = object->parent()) {
        if (auto* found = object->GetComponent<Canvas>()) {
            return found;
        }
    }
    return sceneObject().GetComponent<Canvas>();
}

Rect RectTransform::ParentRect(const Canvas* canvas) const {
    SceneObject* parent = sceneObject().parent();
    // A parent with a Canvas ends the climb, even if it has a RectTransform too.
    if (!parent || parent->GetComponent<Canvas>()) {
        return {{}, canvas ? canvas->size() : Vector2{}};
    }
    if (const auto* rect = parent->GetComponent<RectTransform>()) {
        return rect->canvasRect();
    }
    return {{}, canvas ? canvas->size() : Vector2{}};
}

Rect RectTransform::canvasRect() const {
    return RectIn(ParentRect(canvas()));
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 boxMin = parent.PointAt(_anchorMin);
    const Vector2 boxMax = parent.PointAt(_anchorMax);
    // With a parent 400 wide, anchors 0 and 1, sizeDelta -20 and a centred pivot, the width is 380
    // and the left edge 200 - 190 = 10.
    const Vector2 size = boxMax - boxMin + _sizeDelta;
    const Vector2 reference =
        boxMin + Vector2{(boxMax.x - boxMin.x) * _pivot.x, (boxMax.y - boxMin.y) * _pivot.y};
    const Vector2 pivotPoint = reference + _anchoredPosition;
    return {pivotPoint - Vector2{size.x * _pivot.x, size.y * _pivot.y}, size};
}

Vector2 RectTransform::canvasPosition() const {
    return canvasRect().PointAt(_pivot);
}

Vector2 RectTransform::screenPosition() const {
    const Canvas* owner = canvas();
    // Without a canvas the canvas units pass through unchanged.
    return owner ? owner->CanvasToScreenPoint(canvasPosition()) : canvasPosition();
}

Vector3 RectTransform::worldPosition() const {
    const Canvas* owner = canvas();
    return owner ? owner->ScreenToWorldPoint(screenPosition()) : Vector3(screenPosition());
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Canvas* owner = canvas();
    const Rect rect = canvasRect();
    const Vector2 corners[4] = {rect.min, {rect.min.x, rect.max().y}, rect.max(), {rect.max().x, rect.min.y}};
    std::array<Vector3, 4> world;
    for (int i = 0; i < 4; ++i) {
        world[static_cast<size_t>(i)] =
            owner ? owner->ScreenToWorldPoint(owner->CanvasToScreenPoint(corners[i])) : Vector3(corners[i]);
    }
    return world;
}

}  // namespace orb
