#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace orb {

// Plays one clip at a time on a scene object: clip, loop, volume, play and stop. It is silent while its
// object is inactive, and stops when switched off.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, bool loop = false, float volume = 1.0f)
        : _clip(std::move(clip)), _loop(loop), _volume(volume) {}
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // Heard from the next Play on; a sound already playing goes on.
    void setClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    bool loop() const { return _loop; }
    // Takes effect at the next Play.
    void setLoop(bool loop) { _loop = loop; }
    float volume() const { return _volume; }
    // 0 to 1, clamped; applies at once, also to a sound already playing.
    void setVolume(float volume);

    bool isPlaying() const;
    // Starts the clip from its beginning; nothing without a clip or while the source isn't active and
    // enabled.
    void Play();
    void Stop();

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The voice of the current output, opened on first need.
    int32_t Voice();
    bool HasVoice() const;

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    int32_t _voice = -1;
    uint64_t _outputGeneration = 0;
};

}  // namespace orb
