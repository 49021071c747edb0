#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/widgets/Rect.h"

namespace orb {

class Canvas;

// The layout rectangle of an interface element: anchored to a box of its parent's rectangle (fractions
// 0..1), offset from there and sized, around its pivot. Parents are RectTransforms or the Canvas itself.
class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return _anchorMin; }
    void setAnchorMin(Vector2 v) { _anchorMin = v; }
    Vector2 anchorMax() const { return _anchorMax; }
    void setAnchorMax(Vector2 v) { _anchorMax = v; }
    void setAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    Vector2 pivot() const { return _pivot; }
    void setPivot(Vector2 v) { _pivot = v; }
    // Where the pivot sits relative to the anchors' reference point, in canvas units.
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void setAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    // The size beyond the anchors' box (for anchors at one point: the size itself).
    Vector2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vector2 v) { _sizeDelta = v; }

    // The canvas above this element, or nullptr when it is not under one.
    Canvas* canvas() const;
    // The rectangle in canvas units, from the canvas' bottom-left corner.
    Rect canvasRect() const;
    // The pivot in canvas units, screen pixels and the world.
    Vector2 canvasPosition() const;
    Vector2 screenPosition() const;
    Vector3 worldPosition() const;
    // Bottom-left, top-left, top-right, bottom-right, in the world.
    std::array<Vector3, 4> GetWorldCorners() const;

  private:
    Rect ParentRect(const Canvas* canvas) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace orb
