/*
 * Switches toggles on and off and keeps those in a group exclusive. Changes of state go through
 * Toggle::Set, which asks the group whether switching off is allowed, and the group calls
 * Set(false) on the others in turn. That recursion relies on the new toggle being registered and
 * already on.
 */
#include "platform/widgets/Toggle.h"

#include <algorithm>

#include "platform/widgets/Graphic.h"

namespace orb {

Toggle::~Toggle() {
    // The group holds plain pointers, so a toggle must leave the list before it is gone.
    if (ToggleGroup* group = _group.get()) {
        group->Unregister(this);
    }
}

void Toggle::setGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowState();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.get()) {
        old->Unregister(this);
    }
    _group = group ? group->RefTo(group) : Ref<ToggleGroup>();
    if (group) {
        // Must come before NotifyToggleOn: the others may go off because AnyTogglesOn finds this
        // one in the list.
        group->Register(this);
        if (_isOn) {
            group->NotifyToggleOn(this, true);
        }
    }
}

void Toggle::setIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    const bool before = _isOn;
    _isOn = on;
    if (ToggleGroup* group = _group.get()) {
        // The last toggle on in a group without an empty choice can't be switched off.
        if (_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            // A refused switch-off restores the state, so it equals before and no event is raised.
            // On a real switch, the others raise their events first.
            _isOn = true;
            group->NotifyToggleOn(this, notify);
        }
    }
    ShowState();
    if (notify && _isOn != before) {
        onValueChanged(_isOn);
    }
}

void Toggle::ShowState() {
    if (_graphic) {
        _graphic->setEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    if (_interactable && isActiveAndEnabled()) {
        setIsOn(!_isOn);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : _toggles) {
        if (toggle->isOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) {
        _toggles.push_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(_toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* other : _toggles) {
        if (other != toggle && other->isOn()) {
            other->Set(false, notify);
        }
    }
}

}  // namespace orb
