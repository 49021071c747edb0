#pragma once

#include <cstdint>

#include "platform/core/Vector.h"

namespace orb {

class SceneObject;

// One pointer (the mouse or a finger) as the event system reports it to the interface's handlers.
// Positions are screen pixels, y up from the bottom-left, like Input's.
struct PointerEventData {
    static constexpr int64_t kMouseId = -1;

    int64_t pointerId = kMouseId;
    Vector2 position;
    // Movement since the last event to this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // The wheel's movement, for scroll events.
    Vector2 scrollDelta;
    // The object that took the press, and the one that takes the drag (either may be null).
    SceneObject* pointerPress = nullptr;
    SceneObject* pointerDrag = nullptr;
    bool dragging = false;
    // Still a click if released over the pressed object: false once a drag took the pointer over.
    bool eligibleForClick = false;
};

// The notifications a component receives by implementing the matching interface. The event system finds
// the receiver by walking up from the element under the pointer to the first object with a live one.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace orb
