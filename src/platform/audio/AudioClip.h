#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orb {

// A sound held in memory: mono 16-bit samples at a sample rate, shared by the sources that play it.
class AudioClip {
  public:
    AudioClip(std::string name, int32_t sampleRate, std::vector<int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    int32_t sampleRate() const { return _sampleRate; }
    const std::vector<int16_t>& samples() const { return _samples; }
    // Seconds of sound.
    float length() const;
    // Unique for the life of the process, so outputs can cache device data per clip.
    uint64_t id() const { return _id; }

  private:
    std::string _name;
    int32_t _sampleRate;
    std::vector<int16_t> _samples;
    uint64_t _id;
};

}  // namespace orb
