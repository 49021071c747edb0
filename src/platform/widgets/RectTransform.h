#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/widgets/Rect.h"

namespace orb {

class Canvas;
class Graphic;
class LayoutGroup;

// The layout rectangle of an interface element: anchored to a box of its parent's rectangle (fractions
// 0..1), offset from there and sized, around its pivot. Parents are RectTransforms or the Canvas itself.
class RectTransform final : public Component {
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

    // The rectangle inside a parent's rectangle (both in canvas units).
    Rect RectIn(const Rect& parent) const;

    // Drawing of this element and everything under it: moved by offset (canvas units) without moving the
    // layout or the hit area (a pressed button's face), multiplied by tint, faded by alpha, and drained of
    // colour by desaturation (0..1), the way a disabled control looks.
    Vector2 renderOffset() const { return _renderOffset; }
    void setRenderOffset(Vector2 offset) { _renderOffset = offset; }
    Color tint() const { return _tint; }
    void setTint(Color tint) { _tint = tint; }
    float alpha() const { return _alpha; }
    void setAlpha(float alpha) { _alpha = alpha; }
    float desaturation() const { return _desaturation; }
    void setDesaturation(float amount) { _desaturation = amount; }
    // Children are drawn and hit only inside this rectangle (a scroll list's viewport).
    bool clipsChildren() const { return _clipsChildren; }
    void setClipsChildren(bool clips) { _clipsChildren = clips; }
    // Whether the event system's hit test can find something under this element at all.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void setBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // Set by the graphic and the layout group on the same object, so the layout walk needs no lookups.
    Graphic* graphic() const { return _graphic; }
    void setGraphic(Graphic* graphic) { _graphic = graphic; }
    LayoutGroup* layoutGroup() const { return _layoutGroup; }
    void setLayoutGroup(LayoutGroup* group) { _layoutGroup = group; }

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
    Vector2 _renderOffset;
    Color _tint = Color::white();
    float _alpha = 1.0f;
    float _desaturation = 0.0f;
    bool _clipsChildren = false;
    bool _blocksRaycasts = true;
    Graphic* _graphic = nullptr;
    LayoutGroup* _layoutGroup = nullptr;
};

}  // namespace orb
