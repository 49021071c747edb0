#pragma once

#include <chrono>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace orb {

// The output of runs without an audio device: nothing is heard, but every voice keeps its state and plays
// for as long as its clip lasts, so the game's logic sees the same answers as with sound.
class SilentAudioOutput final : public IAudioOutput {
  public:
    bool silent() const override { return true; }
    int32_t OpenVoice() override;
    void CloseVoice(int32_t voice) override;
    void Play(int32_t voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Stop(int32_t voice) override;
    void SetVolume(int32_t voice, float volume) override;
    bool IsPlaying(int32_t voice) const override;

  private:
    struct Voice {
        bool open = false;
        bool playing = false;
        bool loop = false;
        std::shared_ptr<const AudioClip> clip;
        std::chrono::steady_clock::time_point startedAt;
    };
    Voice* Find(int32_t voice);
    const Voice* Find(int32_t voice) const;

    std::vector<Voice> _voices;
};

}  // namespace orb
