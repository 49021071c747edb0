#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

// The level's progress bar and the on/off switches, until the interface toolkit's own replace these.
class Slider : public Component {
  public:
    float value() const { return _value; }
    void setValue(float value) {
        _value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        if (_fill) {
            _fill->setAnchors({0.0f, 0.0f}, {_value, 1.0f});
        }
    }
    void setFillRect(RectTransform* fill) {
        _fill = fill;
        setValue(_value);
    }

  private:
    float _value = 0.0f;
    RectTransform* _fill = nullptr;
};

class Toggle : public Component, public IPointerClickHandler {
  public:
    bool isOn() const { return _isOn; }
    // Raises onValueChanged only when the state changes; a toggle of a tab set switches the others off.
    void setIsOn(bool value) {
        if (value == _isOn) {
            return;
        }
        _isOn = value;
        if (value) {
            for (Toggle* other : _tabs) {
                if (other != this) {
                    other->setIsOn(false);
                }
            }
        }
        onValueChanged.Invoke(value);
    }
    void SetIsOnWithoutNotify(bool value) { _isOn = value; }
    void setTabs(std::vector<Toggle*> tabs) { _tabs = std::move(tabs); }
    void OnPointerClick(PointerEventData& /*data*/) override { setIsOn(_tabs.empty() ? !_isOn : true); }
    Event<bool> onValueChanged;

  private:
    bool _isOn = false;
    std::vector<Toggle*> _tabs;
};

}  // namespace orb
