/*
 * Turns raw mouse and touch state into handler calls on scene objects. Each frame Route refreshes
 * the layout if a hit test is coming, then takes each pointer through Press, Move and Release.
 * Press stores the receivers in a slot of _pointers, and later events go to those receivers
 * wherever the pointer moves, until Release empties the slot. _activePointers must match the
 * number of active slots, because Quiet relies on it to skip whole frames. Receivers are found by
 * climbing from the hit object to the nearest ancestor with a usable handler.
 */
#include "platform/widgets/EventSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace orb {
namespace {

// The first live, enabled component of the object that implements the handler.
template <class Handler>
Handler* HandlerOn(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler && component->isActiveAndEnabled() && !component->destroyed()) {
            return handler;
        }
    }
    return nullptr;
}

// The object, or the nearest one above it, that takes the event.
template <class Handler>
SceneObject* ReceiverOf(SceneObject* object) {
    for (; object; object = object->parent()) {
        if (HandlerOn<Handler>(*object)) {
            return object;
        }
    }
    return nullptr;
}

// Sends to every handler of the kind on the object, in component order.
template <class Handler, class Call>
void Send(SceneObject* object, Call call) {
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    // The size and the element are read anew on each turn, so a handler that adds a component to
    // the object doesn't leave this loop with a dangling iterator.
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component* component = object->components()[i].get();
        if (auto* handler = dynamic_cast<Handler*>(component);
            handler && component->isActiveAndEnabled() && !component->destroyed()) {
            call(*handler);
        }
    }
}

}  // namespace

EventSystem* EventSystem::Of(const Scene& scene) {
    return scene.FindObjectOfType<EventSystem>();
}

void EventSystem::Awake() {
    _beforeUpdate = scene().onBeforeUpdate.Subscribe([this] {
        if (!Quiet() && isActiveAndEnabled()) {
            Route();
        }
    });
}

void EventSystem::OnDestroy() {
    // The subscribed lambda holds this, so it must not outlive the component.
    _beforeUpdate.Unsubscribe();
}

float EventSystem::dragThreshold() const {
    // A 1920-pixel-high screen gives 20 pixels; screens below 960 keep 10, so small ones don't
    // become oversensitive.
    return kDragThreshold * std::max(1.0f, Input::screenSize().y / 960.0f);
}

bool EventSystem::IsPointerOverInterface(int64_t pointerId) const {
    for (const Pointer& pointer : _pointers) {
        if (pointer.active && pointer.id == pointerId) {
            return true;
        }
    }
    return false;
}

// Finds the active slot of a pointer or, with create, prepares the first free one. Returns null
// when neither exists. A new slot stays inactive until Press marks it, so it must be pressed at
// once or the next call may hand it out again.
EventSystem::Pointer* EventSystem::Slot(int64_t id, bool create) {
    Pointer* free = nullptr;
    for (Pointer& pointer : _pointers) {
        if (pointer.active && pointer.id == id) {
            return &pointer;
        }
        if (!pointer.active && !free) {
            free = &pointer;
        }
    }
    if (!create || !free) {
        return nullptr;
    }
    *free = Pointer{};
    free->id = id;
    return free;
}

void EventSystem::Route() {
    const Input::MouseState mouse = Input::rawMouse();
    if (NeedsLayout(mouse)) {
        LayOut();
    }
    if (mouse.down) {
        if (Pointer* stale = Slot(PointerEventData::kMouseId, false)) {
            // Releasing as canceled sends the pointer up without a click and frees the slot before
            // the new press takes one.
            Release(*stale, mouse.position, true);  // a press whose release we never saw
        }
        if (_layout.HitTest(mouse.position)) {
            Input::ConsumeMouse();
            Press(*Slot(PointerEventData::kMouseId, true), mouse.position);
        }
    }
    // Runs in the same frame as a press too, so a press and release that arrive together still
    // make a click. Move goes first so that the last stretch of movement can still start a drag,
    // which rules the click out.
    if (Pointer* pointer = Slot(PointerEventData::kMouseId, false)) {
        Move(*pointer, mouse.position);
        // Testing held as well ends the capture when the up event itself was missed.
        if (mouse.up || !mouse.held) {
            Release(*pointer, mouse.position, false);
        }
    }
    if (const Vector2 wheel = Input::mouseScrollDelta(); wheel != Vector2{}) {
        Scroll(mouse.position, wheel);
    }

    // With touches simulating the mouse, the mouse already carried them.
    if (!Input::simulateMouseWithTouches()) {
        for (const Touch& touch : Input::allTouches()) {
            if (touch.phase == TouchPhase::Began) {
                if (_layout.HitTest(touch.position)) {
                    // The touch is consumed even when no slot is free, because it still landed on
                    // the interface.
                    Input::ConsumeTouch(touch.fingerId);
                    if (Pointer* pointer = Slot(touch.fingerId, true)) {
                        Press(*pointer, touch.position);
                    }
                }
                continue;
            }
            Pointer* pointer = Slot(touch.fingerId, false);
            if (!pointer) {
                continue;
            }
            Move(*pointer, touch.position);
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
                Release(*pointer, touch.position, touch.phase == TouchPhase::Canceled);
            }
        }
    }
}

void EventSystem::LayOut() {
    _layout.Build(scene(), Input::screenSize());
    _laidOutFor = Input::screenSize();
    _laidOut = true;
}

bool EventSystem::NeedsLayout(const Input::MouseState& mouse) const {
    // Only a press, a release and a scroll hit-test (drawing lays out on its own): a pointer merely held or
    // dragged reads nothing of the layout, so those frames keep the last one.
    if (!_laidOut || _laidOutFor != Input::screenSize() || mouse.down ||
        Input::mouseScrollDelta() != Vector2{}) {
        return true;
    }
    // A mouse release matters just for a captured pointer, since Release hit-tests to decide on
    // the click.
    for (const Pointer& pointer : _pointers) {
        if (pointer.active && pointer.id == PointerEventData::kMouseId && (mouse.up || !mouse.held)) {
            return true;
        }
    }
    if (Input::simulateMouseWithTouches()) {
        return false;  // the mouse carried the touches
    }
    for (const Touch& touch : Input::allTouches()) {
        if (touch.phase == TouchPhase::Began) {
            return true;
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            for (const Pointer& pointer : _pointers) {
                if (pointer.active && pointer.id == touch.fingerId) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Copies the references into the plain pointers that handlers read, so it has to run after press
// or drag changes and before the next event is sent.
void EventSystem::Sync(Pointer& pointer) {
    pointer.data.pointerId = pointer.id;
    pointer.data.pointerPress = pointer.press.get();
    pointer.data.pointerDrag = pointer.drag.get();
}

void EventSystem::Press(Pointer& pointer, Vector2 position) {
    // Slot can return a pointer that is already active, which must not be counted twice.
    if (!pointer.active) {
        ++_activePointers;
    }
    pointer.active = true;
    SceneObject* hit = _layout.HitTest(position);
    PointerEventData& data = pointer.data;
    data = PointerEventData{};
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    // The three receivers are found separately. The press goes to the nearest pointer-down
    // handler, or failing that the nearest click handler. The click search starts from the press
    // receiver, so a control that handles just the press passes the click to an ancestor. The drag
    // search starts from the hit object again: a button inside a draggable parent gets the press
    // while the parent gets the drag.
    SceneObject* press = ReceiverOf<IPointerDownHandler>(hit);
    if (!press) {
        press = ReceiverOf<IPointerClickHandler>(hit);
    }
    pointer.press = press ? press->ref() : Ref<SceneObject>();
    SceneObject* click = ReceiverOf<IPointerClickHandler>(press);
    pointer.click = click ? click->ref() : Ref<SceneObject>();
    SceneObject* drag = ReceiverOf<IDragHandler>(hit);
    pointer.drag = drag ? drag->ref() : Ref<SceneObject>();
    Sync(pointer);
    Send<IPointerDownHandler>(pointer.press.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    // The delta is measured from the last position, but the drag threshold below from where the
    // press began, so slow movement adds up to a drag.
    data.delta = position - data.position;
    data.position = position;
    Sync(pointer);
    if (!data.dragging && pointer.drag && (position - data.pressPosition).magnitude() >= dragThreshold()) {
        data.dragging = true;
        Send<IBeginDragHandler>(pointer.drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // A drag takes the pointer from the pressed control: it is released and will not click.
        if (pointer.press && pointer.press.get() != pointer.drag.get()) {
            Send<IPointerUpHandler>(pointer.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            pointer.press.reset();
            pointer.click.reset();
        }
        // This also covers an object that takes both press and drag: it keeps the press and gets
        // its pointer-up on release, but no click.
        data.eligibleForClick = false;
        Sync(pointer);
    }
    // The frame that starts a drag also sends its movement, right after OnBeginDrag.
    if (data.dragging && data.delta != Vector2{}) {
        Send<IDragHandler>(pointer.drag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

// Sends pointer-up, then a click if earned, then the end of a drag. A canceled release skips just
// the click, so controls still leave their pressed or dragging state.
void EventSystem::Release(Pointer& pointer, Vector2 position, bool canceled) {
    PointerEventData& data = pointer.data;
    data.position = position;
    Sync(pointer);
    SceneObject* press = pointer.press.get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* click = pointer.click.get();
    // Comparing receivers rather than hit objects lets a release over a different child of the
    // same control count as a click.
    if (click && !canceled && data.eligibleForClick &&
        ReceiverOf<IPointerClickHandler>(_layout.HitTest(position)) == click) {
        // Released over what took the press: a click.
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Send<IEndDragHandler>(pointer.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Must come before the reset, which clears active.
    if (pointer.active) {
        --_activePointers;
    }
    pointer = Pointer{};
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    SceneObject* receiver = ReceiverOf<IScrollHandler>(_layout.HitTest(position));
    if (!receiver) {
        return;
    }
    // Scrolling belongs to no captured pointer, so it gets event data of its own.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    Send<IScrollHandler>(receiver, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace orb
