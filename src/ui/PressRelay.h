#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/widgets/PointerEvents.h"

namespace orb {

// Tells whoever listens when the pointer presses and releases the element it sits on (a button that buys
// again and again while held).
class PressRelay : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    void OnPointerDown(PointerEventData& /*data*/) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData& /*data*/) override { onPointerUp.Invoke(); }

    Event<> onPointerDown;
    Event<> onPointerUp;
};

}  // namespace orb
