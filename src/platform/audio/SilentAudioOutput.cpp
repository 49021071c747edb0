/*
 * Imitates a mixer without a device by keeping a clip and a start time for each voice. Nothing
 * runs in the background: IsPlaying works out from the clock whether a clip would have ended.
 * Calls look their voice up through Find, so closed or unknown ids are ignored.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <utility>

namespace orb {

int32_t SilentAudioOutput::OpenVoice() {
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        if (!_voices[i].open) {
            _voices[i] = Voice{};
            _voices[i].open = true;
            return static_cast<int32_t>(i);
        }
    }
    _voices.push_back(Voice{});
    _voices.back().open = true;
    // Ids are indices, so slots are reused but not removed; erasing one would shift the ids after
    // it.
    return static_cast<int32_t>(_voices.size() - 1);
}

void SilentAudioOutput::CloseVoice(int32_t voice) {
    if (Voice* v = Find(voice)) {
        *v = Voice{};
    }
}

void SilentAudioOutput::Play(int32_t voice, std::shared_ptr<const AudioClip> clip, bool loop,
                             float /*volume*/) {
    if (Voice* v = Find(voice); v && clip) {
        v->clip = std::move(clip);
        v->loop = loop;
        v->playing = true;
        v->startedAt = std::chrono::steady_clock::now();
    }
}

void SilentAudioOutput::Stop(int32_t voice) {
    if (Voice* v = Find(voice)) {
        v->playing = false;
        // The clip goes together with the playing flag, because IsPlaying reads the clip's length
        // whenever that flag is set.
        v->clip.reset();
    }
}

void SilentAudioOutput::SetVolume(int32_t /*voice*/, float /*volume*/) {}

bool SilentAudioOutput::IsPlaying(int32_t voice) const {
    const Voice* v = Find(voice);
    if (!v || !v->playing) {
        return false;
    }
    if (v->loop) {
        return true;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - v->startedAt;
    // A clip of 0.1 s still plays at 0.05 s and has ended at 0.1 s. The flag stays set after that;
    // only this answer changes.
    return elapsed.count() < static_cast<double>(v->clip->length());
}

// The pointer is good only until OpenVoice grows the vector.
SilentAudioOutput::Voice* SilentAudioOutput::Find(int32_t voice) {
    return voice >= 0 && static_cast<std::size_t>(voice) < _voices.size() &&
                   _voices[static_cast<std::size_t>(voice)].open
               ? &_voices[static_cast<std::size_t>(voice)]
               : nullptr;
}

const SilentAudioOutput::Voice* SilentAudioOutput::Find(int32_t voice) const {
    return const_cast<SilentAudioOutput*>(this)->Find(voice);
}

}  // namespace orb
