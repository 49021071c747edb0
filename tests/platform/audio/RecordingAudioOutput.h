#pragma once

#include <map>
#include <memory>

#include "platform/audio/AudioOutput.h"

namespace orb::test {

// An audio output that records what each voice was told, so tests see what would be heard. A voice plays
// until it is stopped or started again, however short its clip.
class RecordingAudioOutput final : public IAudioOutput {
  public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;
        bool playing = false;
        int starts = 0;  // how often the clip was started from its beginning
    };

    bool silent() const override { return false; }
    int32_t OpenVoice() override {
        voices[_next] = Voice{};
        return _next++;
    }
    void CloseVoice(int32_t voice) override { voices.erase(voice); }
    void Play(int32_t voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override {
        Voice& v = voices.at(voice);
        v.clip = std::move(clip);
        v.loop = loop;
        v.volume = volume;
        v.playing = true;
        ++v.starts;
    }
    void Stop(int32_t voice) override { voices.at(voice).playing = false; }
    void SetVolume(int32_t voice, float volume) override { voices.at(voice).volume = volume; }
    bool IsPlaying(int32_t voice) const override { return voices.at(voice).playing; }

    std::map<int32_t, Voice> voices;

  private:
    int32_t _next = 0;
};

}  // namespace orb::test
