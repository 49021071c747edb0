#include "ui/PointerDownHandler.h"

#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

Button* PointerDownHandler::button() {
    if (!_button) {
        _button = sceneObject().GetComponent<Button>();
    }
    return _button;
}

Vector3 PointerDownHandler::ButtonPosition() const {
    if (const auto* rect = sceneObject().GetComponent<RectTransform>()) {
        return rect->worldPosition();
    }
    return transform().position();
}

float PointerDownHandler::GetDistanceBetweenCurrentAndOnPointerDownPosition() const {
    const Vector3 now = ButtonPosition();
    return Vector2::Distance(now.xy(), positionOnPointerDown.xy());
}

void PointerDownHandler::OnPointerDown(PointerEventData& /*data*/) {
    onPointerClickTriggeredWhileWaiting = false;
    positionOnPointerDown = ButtonPosition();
    // Each press waits with its own record, so a late routine of an earlier press reads its own click.
    _press = std::make_shared<Press>();
    StartRoutine(HandleOnPointerDown(_press));
}

void PointerDownHandler::OnPointerClick(PointerEventData& /*data*/) {
    onPointerClickTriggeredWhileWaiting = true;
    if (_press) {
        _press->clicked = true;
    }
}

Routine PointerDownHandler::HandleOnPointerDown(std::shared_ptr<Press> press) {
    // Real time: the hold feels the same while the game is paused or sped up.
    co_await RealSeconds(kHoldSeconds);
    if (GetDistanceBetweenCurrentAndOnPointerDownPosition() < kMaxMovement && !press->clicked) {
        HandleClick();
        // This press has acted; its release must not act again.
        if (press == _press) {
            if (Button* b = button()) {
                b->SuppressClickOfCurrentPress();
            }
        }
    }
}

void PointerDownHandler::HandleClick() {
    Button* b = button();
    if (b && b->interactable()) {
        b->InvokeClick();
    }
}

}  // namespace orb
