#pragma once

#include <cstdint>
#include <memory>

#include "persistence/SceneSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace orb {

// The kinds of sound the game asks for by name. (NULL is a macro in C++, so "no sound" is NONE.)
enum class SoundType : int32_t { NONE = 0, CLICK = 1 };

// Plays the click of buttons and upgrades, unless the player turned click sounds off; that switch is its own,
// kept in the save store and independent of the music and sound settings.
class SoundController : public SceneSingleton<SoundController> {
  public:
    static constexpr const char* KEY_SOUND_ALLOWED = "isSoundAllowed";

    SoundController() = default;
    SoundController(AudioSource* sourceSound, std::shared_ptr<const AudioClip> clipClick);

    void setSourceSound(AudioSource* source);
    void setClipClick(std::shared_ptr<const AudioClip> clip) { _clipClick = std::move(clip); }

    // CLICK plays the click; any other type stops the sound that is playing. Nothing while not allowed.
    void PlaySound(SoundType type);
    // Plays aud from its beginning, cutting off the sound that is playing. Nothing while not allowed.
    void PlaySound(std::shared_ptr<const AudioClip> aud);

    // Read from the save store at every use; true on a fresh install.
    bool isSoundAllowed() const;
    void setIsSoundAllowed(bool allowed);

  private:
    Ref<AudioSource> _sourceSound;
    std::shared_ptr<const AudioClip> _clipClick;
};

}  // namespace orb
