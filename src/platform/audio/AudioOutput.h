#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace orb {

// Where audio sources send their sound: a mixer with one voice per source. The game uses SDL_mixer or the
// silent output; a phone port can put its own mixer here.
class IAudioOutput {
  public:
    virtual ~IAudioOutput() = default;

    // True when nothing can be heard (no device).
    virtual bool silent() const = 0;

    // A voice plays one clip at a time. Ids are reused after CloseVoice.
    virtual int32_t OpenVoice() = 0;
    virtual void CloseVoice(int32_t voice) = 0;
    // Starts clip from its beginning, cutting off what the voice was playing. The output holds the clip
    // while it plays. Volume runs from 0 to 1.
    virtual void Play(int32_t voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
    virtual void Stop(int32_t voice) = 0;
    virtual void SetVolume(int32_t voice, float volume) = 0;
    virtual bool IsPlaying(int32_t voice) const = 0;
};

}  // namespace orb
