#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace orb {

// Makes the game's sounds in code, so no audio file ships with it: the button click and the music loop.
class AudioSynth {
  public:
    static constexpr int32_t kSampleRate = 44100;

    AudioSynth() = delete;

    // A soft pitched pop of about 0.1 s: a sine gliding down an octave under a fast envelope.
    static std::shared_ptr<const AudioClip> Click();
    // Four calm bars (C major 7, A minor 7, F major 7, G with a sixth) of soft sine and triangle voices at
    // 72 beats a minute. The tails of the last bar are folded onto the first, so the loop point is seamless.
    static std::shared_ptr<const AudioClip> CalmLoop();
};

}  // namespace orb
