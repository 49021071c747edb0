/*
 * Subscribes to the click of the button on the same object and passes each click to the sound
 * controller; without a button nothing is subscribed.
 */
#include "ui/PlaySoundButton.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"

namespace orb {

PlaySoundButton::PlaySoundButton(SoundType type, std::shared_ptr<const AudioClip> clipCustom)
    : _type(type), _clipCustom(std::move(clipCustom)) {}

void PlaySoundButton::Awake() {
    if (Button* button = sceneObject().GetComponent<Button>()) {
        _click = button->onClick.Subscribe([this] { OnClick(); });
    }
}

void PlaySoundButton::OnClick() {
    SoundController* sound = SoundController::instance();
    if (!sound) {
        return;
    }
    // The custom clip counts only when the type is NONE; any other type wins over it.
    if (_type != SoundType::NONE) {
        sound->PlaySound(_type);
    } else {
        sound->PlaySound(_clipCustom);
    }
}

}  // namespace orb
