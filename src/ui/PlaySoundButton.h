#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "settings/SoundController.h"

namespace orb {

// Makes the button on its object audible: every click plays the click sound, or a sound of its own.
class PlaySoundButton : public Component {
  public:
    explicit PlaySoundButton(SoundType type = SoundType::CLICK,
                             std::shared_ptr<const AudioClip> clipCustom = {});

    void OnClick();

  protected:
    void Awake() override;

  private:
    SoundType _type;
    std::shared_ptr<const AudioClip> _clipCustom;
    Subscription _click;
};

}  // namespace orb
