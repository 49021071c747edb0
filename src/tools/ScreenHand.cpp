/*
 * Turns interface elements into injected mouse input: an element's centre becomes a screen point,
 * and presses, releases and wheel turns are sent there through Input. An element inside a scroll
 * list may be out of sight, so a caller can test IsInView and call ScrollTowards before pressing.
 */
#include "tools/ScreenHand.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"

namespace orb {

Vector2 ScreenHand::CentreOf(const RectTransform& element) {
    const Canvas* canvas = element.canvas();
    return canvas ? canvas->CanvasToScreenPoint(element.canvasRect().center()) : Vector2{};
}

void ScreenHand::Down(const RectTransform& element) {
    // The point is kept so that Release lifts the button where it went down, even if the element
    // has moved meanwhile.
    _at = CentreOf(element);
    _down = true;
    Input::InjectMouseMove(_at);
    Input::InjectMouseButton(true, _at);
}

void ScreenHand::Release() {
    if (_down) {
        Input::InjectMouseButton(false, _at);
        _down = false;
    }
}

const ScrollRect* ScreenHand::ListOf(const RectTransform& element) {
    // The search starts at the parent and stops at the nearest list above.
    for (const SceneObject* object = element.sceneObject().parent(); object; object = object->parent()) {
        if (const auto* list = object->GetComponent<ScrollRect>()) {
            return list;
        }
    }
    return nullptr;
}

bool ScreenHand::IsInView(const RectTransform& element) {
    const ScrollRect* list = ListOf(element);
    if (!list || !list->viewport()) {
        return true;
    }
    const Rect view = list->viewport()->canvasRect();
    const Rect rect = element.canvasRect();
    // Only the vertical extent counts, with half a unit of slack for rounding: with the view's
    // lower edge at 100, an element starting at 99.6 is in view and one at 99.4 is not.
    return rect.min.y >= view.min.y - 0.5f && rect.max().y <= view.max().y + 0.5f;
}

void ScreenHand::ScrollTowards(const RectTransform& element) {
    const ScrollRect* list = ListOf(element);
    if (!list || !list->viewport()) {
        return;
    }
    const Rect view = list->viewport()->canvasRect();
    const Rect rect = element.canvasRect();
    // The pointer goes over the list before the wheel turns. Each call turns it by one step, so a
    // distant element takes several calls.
    Input::InjectMouseMove(CentreOf(*list->viewport()));
    // Below the view: turn the wheel towards the player, which scrolls the list on down.
    Input::InjectMouseWheel({0.0f, rect.min.y < view.min.y ? -1.0f : 1.0f});
}

}  // namespace orb
