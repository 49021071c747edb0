/*
 * Drives one voice of the shared audio output for a scene object. The first Play opens the voice,
 * destruction closes it, and the calls between act only while HasVoice holds. When the output is
 * replaced the voice lapses, and the next Play opens another.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

namespace orb {

AudioSource::~AudioSource() {
    // A source freed without OnDestroy (its scene went away first) still gives its voice back.
    if (HasVoice()) {
        AudioSystem::output().CloseVoice(_voice);
    }
}

void AudioSource::setVolume(float volume) {
    // NaN would pass through clamp unchanged, so it becomes 0 here.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (HasVoice()) {
        AudioSystem::output().SetVolume(_voice, _volume);
    }
}

bool AudioSource::isPlaying() const {
    return HasVoice() && AudioSystem::output().IsPlaying(_voice);
}

void AudioSource::Play() {
    if (!_clip || !isActiveAndEnabled()) {
        return;
    }
    const int32_t voice = Voice();
    AudioSystem::output().Play(voice, _clip, _loop, _volume);
}

void AudioSource::Stop() {
    if (HasVoice()) {
        AudioSystem::output().Stop(_voice);
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (HasVoice()) {
        AudioSystem::output().CloseVoice(_voice);
    }
    // Keeps the destructor from closing an id that another source may hold by then.
    _voice = -1;
}

int32_t AudioSource::Voice() {
    if (!HasVoice()) {
        _voice = AudioSystem::output().OpenVoice();
        // Read after OpenVoice, since output() may itself open a device and raise the generation.
        _outputGeneration = AudioSystem::generation();
    }
    return _voice;
}

bool AudioSource::HasVoice() const {
    return _voice >= 0 && _outputGeneration == AudioSystem::generation();
}

}  // namespace orb
