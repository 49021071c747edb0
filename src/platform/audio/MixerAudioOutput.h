#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"

struct Mix_Chunk;

namespace orb {

// The audio device through SDL_mixer: one mixer channel per voice, clips converted once to the device's
// format and kept while any source holds them.
class MixerAudioOutput final : public IAudioOutput {
  public:
    // Opens the audio subsystem and the device; nothing, with the reason in error, when either fails.
    static std::unique_ptr<MixerAudioOutput> Open(std::string* error);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    bool silent() const override { return false; }
    int32_t OpenVoice() override;
    void CloseVoice(int32_t voice) override;
    void Play(int32_t voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Stop(int32_t voice) override;
    void SetVolume(int32_t voice, float volume) override;
    bool IsPlaying(int32_t voice) const override;

  private:
    struct Prepared {
        std::weak_ptr<const AudioClip> clip;
        std::vector<uint8_t> pcm;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        bool open = false;
        // Held while the channel may be reading the clip's converted data.
        std::shared_ptr<const AudioClip> clip;
    };

    MixerAudioOutput(int frequency, uint16_t format, int channels);
    Mix_Chunk* Prepare(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnused();
    bool Valid(int32_t voice) const;

    int _frequency;
    uint16_t _format;
    int _channels;
    std::vector<Voice> _voices;
    std::unordered_map<uint64_t, Prepared> _prepared;
};

}  // namespace orb
