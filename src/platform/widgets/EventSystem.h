#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/UiLayout.h"

namespace orb {

// Routes the pointer to the interface, once per frame before Update (Scene::onBeforeUpdate): it lays out
// the canvases, hit-tests top-down, sends press, release, click, drag and scroll to the handlers, and keeps
// every pointer with the element it pressed until it is released (capture). A press that lands on the
// interface is consumed, so the field's input never sees it. One per scene.
class EventSystem : public Component {
  public:
    // Screen pixels a press must travel before it becomes a drag, at a 960-pixel-high screen; taller
    // screens scale it, so the same finger movement counts on any density.
    static constexpr float kDragThreshold = 10.0f;

    // The event system of the scene, or null.
    static EventSystem* Of(const Scene& scene);

    // Routes the pointer now (the scene calls it each frame). The canvases are laid out first when a pointer
    // goes down, comes up or scrolls, and on the first frame and after a resize; other frames (a pointer held
    // or dragged, or none) keep the last layout, since nothing here reads it then.
    void Process() {
        if (!Quiet()) {
            Route();
        }
    }
    // Lays the canvases out now.
    void LayOut();

    // Whether the pointer's current press landed on the interface.
    bool IsPointerOverInterface(int64_t pointerId = PointerEventData::kMouseId) const;
    // The element under a screen point as of the last Process, or null.
    SceneObject* HitTest(Vector2 screenPoint) const { return _layout.HitTest(screenPoint); }
    const UiLayout& layout() const { return _layout; }
    float dragThreshold() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Nobody touches the screen, no pointer is captured and the canvases are laid out for this screen: there
    // is nothing to route or hit-test. Most frames are quiet, so this is read inline before anything else.
    bool Quiet() const {
        return _activePointers == 0 && Input::idle() && _laidOut && _laidOutFor == Input::screenSize();
    }
    void Route();
    struct Pointer {
        bool active = false;
        int64_t id = 0;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
        // What a release over it would click.
        Ref<SceneObject> click;
        PointerEventData data;
    };
    Pointer* Slot(int64_t id, bool create);
    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, Vector2 position, bool canceled);
    void Scroll(Vector2 position, Vector2 delta);
    void Sync(Pointer& pointer);
    bool NeedsLayout(const Input::MouseState& mouse) const;

    // How many of _pointers are active. With the layout's two flags below, all that a quiet frame reads, so
    // they come first.
    int32_t _activePointers = 0;
    bool _laidOut = false;
    Vector2 _laidOutFor;
    UiLayout _layout;
    // The mouse and up to ten fingers.
    std::array<Pointer, 11> _pointers;
    Subscription _beforeUpdate;
};

}  // namespace orb
