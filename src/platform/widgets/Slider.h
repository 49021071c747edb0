#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/widgets/PointerEvents.h"

namespace orb {

class RectTransform;

// A bar that shows a value from 0 to 1 by stretching its fill element from the left (the level's progress).
// Display only unless made interactable, when pressing and dragging along it sets the value.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
  public:
    float value() const { return _value; }
    // Clamped to 0..1; raises onValueChanged when it changes.
    void setValue(float value);
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float value);
    // The element stretched to the value: its anchors run from the left edge to the value.
    RectTransform* fillRect() const { return _fill; }
    void setFillRect(RectTransform* fill);
    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) { _interactable = interactable; }

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

  private:
    void ApplyFill();
    void SetFromPointer(const PointerEventData& data);

    float _value = 0.0f;
    RectTransform* _fill = nullptr;
    bool _interactable = false;
};

}  // namespace orb
