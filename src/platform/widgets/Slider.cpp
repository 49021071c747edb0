/*
 * Keeps a value in 0..1 and mirrors it in the fill's right anchor: pointer events and setters end
 * in SetValueWithoutNotify, which clamps, stores and redraws.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

void Slider::setValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compared after clamping, so setting 1.5 on a slider already at 1 raises nothing.
    if (_value != before) {
        onValueChanged(_value);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    // Clamping would let NaN through, so non-finite input becomes 0, infinity included.
    _value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    ApplyFill();
}

void Slider::setFillRect(RectTransform* fill) {
    _fill = fill;
    ApplyFill();
}

void Slider::ApplyFill() {
    if (_fill) {
        _fill->setAnchors({0.0f, 0.0f}, {_value, 1.0f});
        _fill->setSizeDelta({0.0f, 0.0f});
        _fill->setAnchoredPosition({});
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    const auto* rect = sceneObject().GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!_interactable || !canvas) {
        return;
    }
    const Rect area = rect->canvasRect();
    // Pixels to canvas units: pixel 600 at scale 2 is 300, halfway along a bar from 100 to 500.
    const float x = data.position.x / canvas->scaleFactor();
    if (area.size.x > 0.0f) {
        setValue((x - area.min.x) / area.size.x);
    }
}

void Slider::OnPointerDown(PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    SetFromPointer(data);
}

}  // namespace orb
