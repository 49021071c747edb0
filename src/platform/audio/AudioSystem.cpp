/*
 * Holds the one output that audio calls go through, in a function-local static. output() opens it
 * on demand, trying the mixer first and settling for the silent output. Every replacement goes
 * through Install, which raises the generation so that sources drop the voice ids they got before.
 */
#include "platform/audio/AudioSystem.h"

#include <string>
#include <utility>

#include "platform/audio/MixerAudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/log/Log.h"

namespace orb {
namespace {

struct State {
    std::unique_ptr<IAudioOutput> output;
    uint64_t generation = 0;
    bool fallbackLogged = false;
};

State& Current() {
    static State state;
    return state;
}

void Install(std::unique_ptr<IAudioOutput> output) {
    State& state = Current();
    state.output.reset();  // the old device closes before a new one opens
    state.output = std::move(output);
    ++state.generation;
}

}  // namespace

bool AudioSystem::Open() {
    State& state = Current();
    // The silent fallback counts as open too, so the device isn't tried again until Close has run.
    if (state.output) {
        return !state.output->silent();
    }
    std::string error;
    if (auto mixer = MixerAudioOutput::Open(&error)) {
        Install(std::move(mixer));
        return true;
    }
    if (!state.fallbackLogged) {
        state.fallbackLogged = true;
        Log::Warning("Audio: no audio device (" + error + "); the game runs silent");
    }
    Install(std::make_unique<SilentAudioOutput>());
    return false;
}

void AudioSystem::OpenSilent() {
    if (!Current().output) {
        Install(std::make_unique<SilentAudioOutput>());
    }
}

void AudioSystem::SetOutput(std::unique_ptr<IAudioOutput> output) {
    Install(output ? std::move(output) : std::make_unique<SilentAudioOutput>());
}

void AudioSystem::Close() {
    // A later Open is a new attempt, and its failure is worth a line of its own.
    Current().fallbackLogged = false;
    if (Current().output) {
        // This raises the generation as well, so ids from before the close stay dead after the
        // next Open.
        Install(nullptr);
    }
}

IAudioOutput& AudioSystem::output() {
    if (!Current().output) {
        Open();
    }
    // Open installs an output on both of its paths, so this isn't null. The reference lasts until
    // the next Install.
    return *Current().output;
}

uint64_t AudioSystem::generation() {
    return Current().generation;
}

}  // namespace orb
