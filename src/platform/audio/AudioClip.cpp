/*
 * Holds a clip's samples, either given at once or made by a callback on the first read. Both kinds
 * fix their sample count on construction and draw their id from one atomic counter.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <utility>

namespace orb {
namespace {
std::atomic<uint64_t> nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int32_t sampleRate, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate > 0 ? sampleRate : 1),
      _sampleCount(samples.size()),
      _samples(std::move(samples)),
      _id(nextClipId.fetch_add(1)) {}

AudioClip::AudioClip(std::string name, int32_t sampleRate, size_t sampleCount, Synthesiser synthesise)
    : _name(std::move(name)),
      _sampleRate(sampleRate > 0 ? sampleRate : 1),
      _sampleCount(sampleCount),
      _synthesise(std::move(synthesise)),
      _id(nextClipId.fetch_add(1)) {}

const std::vector<int16_t>& AudioClip::samples() const {
    if (_synthesise) {
        // Emptied before the call, so the callback can't run twice and synthesised() turns true.
        Synthesiser synthesise = std::move(_synthesise);
        _synthesise = nullptr;
        _samples = synthesise();
        // The length was promised before the sound existed; keep to it.
        _samples.resize(_sampleCount);
    }
    return _samples;
}

// Uses the promised count, so asking for the length makes no samples; the constructors keep the
// rate at 1 or more, which rules out a division by zero.
float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(_sampleCount) / static_cast<double>(_sampleRate));
}

}  // namespace orb
