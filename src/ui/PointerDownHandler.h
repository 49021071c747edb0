#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/widgets/PointerEvents.h"

namespace orb {

class Button;

// Makes the button on its object act on a press held still for a moment instead of on the release: a quick
// tap is left to the button's own click, and a press that moves the button (a scrolled list) does nothing.
// A press it acted on doesn't click again when released.
class PointerDownHandler : public Component, public IPointerDownHandler, public IPointerClickHandler {
  public:
    static constexpr float kHoldSeconds = 0.1f;
    // World units the button may move during the hold and still act.
    static constexpr float kMaxMovement = 0.3f;

    Button* button();
    Vector3 positionOnPointerDown;
    bool onPointerClickTriggeredWhileWaiting = false;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

  private:
    // What one press learnt while its routine waited.
    struct Press {
        bool clicked = false;
    };
    Routine HandleOnPointerDown(std::shared_ptr<Press> press);
    void HandleClick();
    float GetDistanceBetweenCurrentAndOnPointerDownPosition() const;
    Vector3 ButtonPosition() const;

    Button* _button = nullptr;
    std::shared_ptr<Press> _press;
};

}  // namespace orb
