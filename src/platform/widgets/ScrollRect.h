#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StepWhileBusy.h"
#include "platform/widgets/PointerEvents.h"

namespace orb {

class RectTransform;

// A vertical scroll list: its content moves up and down inside a clipping viewport, dragged by the pointer
// (and carried on by its speed when let go, slowing down), or by the mouse wheel. Runs in real time, so it
// scrolls while the game is paused. The content is anchored at the viewport's top; its position is how far
// it is scrolled down, 0 at the top.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    // Canvas units one notch of the wheel scrolls.
    static constexpr float kWheelStep = 80.0f;

    RectTransform* viewport() const { return _viewport; }
    // The viewport clips; the content is laid out from its top.
    void setViewport(RectTransform* viewport);
    RectTransform* content() const { return _content; }
    void setContent(RectTransform* content);
    // Share of the speed kept after one second of coasting (0: stops at once).
    float decelerationRate() const { return _decelerationRate; }
    void setDecelerationRate(float rate) { _decelerationRate = rate; }

    // Canvas units scrolled down from the top, within 0..maxScroll().
    float scrollPosition() const;
    void setScrollPosition(float position);
    float maxScroll() const;
    // Canvas units per second while coasting.
    float velocity() const { return _velocity; }
    bool dragging() const { return _dragging; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

  protected:
    // Adds the motion, which switches itself off while the list is still.
    void Awake() override;

  private:
    float CanvasScale() const;
    // One frame of the drag's speed or the coasting; false once the list is still.
    bool AdvanceMotion();
    using Motion = StepWhileBusy<ScrollRect, &ScrollRect::AdvanceMotion>;

    RectTransform* _viewport = nullptr;
    RectTransform* _content = nullptr;
    float _decelerationRate = 0.135f;
    float _velocity = 0.0f;
    bool _dragging = false;
    float _dragMoved = 0.0f;
    Ref<Motion> _motion;
};

}  // namespace orb
