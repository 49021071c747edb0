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
      _samples(std::move(samples)),
      _id(nextClipId.fetch_add(1)) {}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(_samples.size()) / static_cast<double>(_sampleRate));
}

}  // namespace orb
