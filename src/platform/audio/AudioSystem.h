#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioOutput.h"

namespace orb {

// The process-wide audio output. Opened on first use: the SDL_mixer device when one opens, else the silent
// output with one log line, after which every call into audio is harmless and quiet.
class AudioSystem {
  public:
    AudioSystem() = delete;

    // Opens the device if nothing is open yet; true when sound can be heard. Without a device (no driver, no
    // sound server) it goes silent. SDL_AUDIODRIVER=dummy opens a device that plays into nothing.
    static bool Open();
    // For headless runs: no device is tried.
    static void OpenSilent();
    // Puts an output of the caller's in place (tests, ports); the sources move to it at their next call.
    static void SetOutput(std::unique_ptr<IAudioOutput> output);
    // Stops every sound and closes the device; the next use opens it again (and logs again if it can't).
    static void Close();

    static IAudioOutput& output();
    static bool silent() { return output().silent(); }
    // Changes whenever the output is replaced, so voices of an earlier output are never used again.
    static uint64_t generation();
};

}  // namespace orb
