#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace orb {

// Plays the looping background music and one-shot sounds on its two sources, following the music, sound and
// volume settings of SettingsController.
class AudioController : public Component {
  public:
    AudioController() = default;
    // The scene's sources and music clip; the clip may be empty (then the music setting has no effect).
    AudioController(AudioSource* sourceMusic, AudioSource* sourceSound,
                    std::shared_ptr<const AudioClip> musicClip);

    // The newest live controller: creating another destroys the older one's scene object.
    static AudioController* instance() { return _instance.get(); }

    void setSourceMusic(AudioSource* source);
    void setSourceSound(AudioSource* source);
    void setMusicClip(std::shared_ptr<const AudioClip> clip) { _musicClip = std::move(clip); }

    // false stops the music; true starts the music clip from its beginning, looping, at the stored volume.
    void SetMusicState(bool state);
    // Both sources take the volume.
    void OnVolumeChanged(float vol);
    // Turning sound off also cuts the one-shot sound that is playing.
    void OnSoundChanged(bool state);
    // A one-shot sound, when sound is allowed; it cuts off the previous one.
    void PlaySound(std::shared_ptr<const AudioClip> clip);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    inline static Ref<AudioController> _instance;

    Ref<AudioSource> _sourceMusic;
    Ref<AudioSource> _sourceSound;
    std::shared_ptr<const AudioClip> _musicClip;
    bool _isSoundAllowed = false;
    Subscription _onMusicChanged;
    Subscription _onSoundChanged;
    Subscription _onVolumeChanged;
};

}  // namespace orb
