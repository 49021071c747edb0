#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/widgets/PointerEvents.h"

namespace orb {

class Graphic;
class ToggleGroup;

// An on/off control switched by a click; its check graphic shows while on. In a group it is one of a set of
// tabs: switching one on switches the others off.
class Toggle : public Component, public IPointerClickHandler {
  public:
    ~Toggle() override;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the state changes; in a group that allows no empty choice, the toggle that
    // is on stays on.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) { _interactable = interactable; }
    // Shown while on, hidden while off (may be null).
    Graphic* graphic() const { return _graphic; }
    void setGraphic(Graphic* graphic);
    ToggleGroup* group() const { return _group.get(); }
    void setGroup(ToggleGroup* group);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool _isOn = false;
    bool _interactable = true;
    Graphic* _graphic = nullptr;
    Ref<ToggleGroup> _group;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void setAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    bool AnyTogglesOn() const;
    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    const std::vector<Toggle*>& toggles() const { return _toggles; }

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);

    std::vector<Toggle*> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace orb
