/*
 * Keeps a toggle and two sets of pictures in step with the sound setting held by SoundController.
 * Awake and OnEnable copy the setting to the screen, while a change of the toggle travels the
 * other way through OnToggleClick.
 */
#include "ui/ToggleSound.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "settings/SoundController.h"

namespace orb {

ToggleSound::ToggleSound(Toggle* toggle, std::vector<SceneObject*> objectOn,
                         std::vector<SceneObject*> objectOff)
    : _toggle(toggle), _objectOn(std::move(objectOn)), _objectOff(std::move(objectOff)) {}

bool ToggleSound::isSoundAllowed() {
    const SoundController* sound = SoundController::instance();
    // Without a controller, sound counts as allowed.
    return !sound || sound->isSoundAllowed();
}

void ToggleSound::Awake() {
    const bool allowed = isSoundAllowed();
    if (_toggle) {
        // Set silently, so that showing the stored setting is not taken for a click.
        _toggle->SetIsOnWithoutNotify(allowed);
    }
    SetObjectsState(allowed);
    if (_toggle) {
        _changed = _toggle->onValueChanged.Subscribe([this](bool isOn) { OnToggleClick(isOn); });
    }
}

void ToggleSound::OnEnable() {
    // Read again because the setting may have changed while this was disabled.
    const bool allowed = isSoundAllowed();
    if (_toggle) {
        _toggle->SetIsOnWithoutNotify(allowed);
    }
    SetObjectsState(allowed);
}

void ToggleSound::OnToggleClick(bool isOn) {
    SoundController* sound = SoundController::instance();
    if (sound) {
        // Stored before PlaySound, so the click follows the new choice.
        sound->setIsSoundAllowed(isOn);
    }
    SetObjectsState(isOn);
    if (sound) {
        // Heard only when the switch was turned on.
        sound->PlaySound(SoundType::CLICK);
    }
}

void ToggleSound::SetObjectsState(bool isOn) {
    for (SceneObject* object : _objectOn) {
        object->SetActive(isOn);
    }
    for (SceneObject* object : _objectOff) {
        object->SetActive(!isOn);
    }
}

}  // namespace orb
