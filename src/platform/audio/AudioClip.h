#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orb {

// A sound held in memory: mono 16-bit samples at a sample rate, shared by the sources that play it.
class AudioClip {
  public:
    // Makes sampleCount samples; called once, the first time they are read.
    using Synthesiser = std::function<std::vector<int16_t>()>;

    AudioClip(std::string name, int32_t sampleRate, std::vector<int16_t> samples);
    // A sound made on first use: a run that never plays it (headless, silent) never pays for it.
    AudioClip(std::string name, int32_t sampleRate, size_t sampleCount, Synthesiser synthesise);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    int32_t sampleRate() const { return _sampleRate; }
    // Makes the samples first when the clip was made on first use.
    const std::vector<int16_t>& samples() const;
    bool synthesised() const { return !_synthesise; }
    // Seconds of sound.
    float length() const;
    // Unique for the life of the process, so outputs can cache device data per clip.
    uint64_t id() const { return _id; }

  private:
    std::string _name;
    int32_t _sampleRate;
    size_t _sampleCount;
    mutable std::vector<int16_t> _samples;
    mutable Synthesiser _synthesise;
    uint64_t _id;
};

}  // namespace orb
