/*
 * Plays clips on SDL_mixer channels, where a voice id is both the channel number and the index
 * into _voices. Play halts the channel, gets the clip's converted chunk from Prepare and starts
 * it. Prepare converts a clip once and keeps the result in _prepared under the clip's id. That
 * table holds clips weakly while voices hold them strongly, so data a channel may be reading isn't
 * released. Open must succeed before an object exists, and the destructor undoes its steps in
 * reverse.
 */
#include "platform/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Log.h"

namespace orb {
namespace {

constexpr int kInitialChannels = 8;
constexpr int kChunkSize = 1024;

// Maps 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64, and 0.3 gives 38
// (from 38.4). NaN counts as 0.
int MixerVolume(float volume) {
    const float clamped = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkSize) != 0) {
        if (error) {
            *error = Mix_GetError();
        }
        // Balances the SDL_InitSubSystem above, since no object exists whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    // The device may run at another rate or channel count than was asked for, so clips are
    // converted to what is reported here.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kInitialChannels);
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(frequency, format, channels));
}

MixerAudioOutput::MixerAudioOutput(int frequency, uint16_t format, int channels)
    : _frequency(frequency), _format(format), _channels(channels), _voices(kInitialChannels) {}

MixerAudioOutput::~MixerAudioOutput() {
    // Channels stop first, then the chunks go, then the PCM they point into, and the device closes
    // last.
    Mix_HaltChannel(-1);
    for (auto& [id, prepared] : _prepared) {
        Mix_FreeChunk(prepared.chunk);
    }
    _prepared.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int32_t MixerAudioOutput::OpenVoice() {
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.open; });
    if (free == _voices.end()) {
        // Channels and voices grow together, so that each index stays a real channel: with 8
        // voices open, the count becomes 16 and the new voice is 8.
        const std::size_t count = _voices.size() * 2;
        Mix_AllocateChannels(static_cast<int>(count));
        _voices.resize(count);
        // Searched again because resize may have moved the elements and left the old iterator
        // dangling.
        free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.open; });
    }
    free->open = true;
    return static_cast<int32_t>(free - _voices.begin());
}

void MixerAudioOutput::CloseVoice(int32_t voice) {
    if (Valid(voice)) {
        Mix_HaltChannel(voice);
        // Frees the slot for reuse and lets go of the clip, now that the channel no longer reads
        // it.
        _voices[static_cast<std::size_t>(voice)] = Voice{};
    }
}

void MixerAudioOutput::Play(int32_t voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (!Valid(voice) || !clip) {
        return;
    }
    // Halting first lets the voice drop the clip it held without the channel still reading it.
    Mix_HaltChannel(voice);
    Mix_Chunk* chunk = Prepare(clip);
    _voices[static_cast<std::size_t>(voice)].clip = std::move(clip);
    if (!chunk) {
        return;
    }
    // Set before the start, so the first samples don't sound at the level left by the channel's
    // last use.
    Mix_Volume(voice, MixerVolume(volume));
    // The argument counts repeats: -1 loops without end, 0 plays the clip once.
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: can't play a clip: ") + Mix_GetError());
    }
}

void MixerAudioOutput::Stop(int32_t voice) {
    if (Valid(voice)) {
        Mix_HaltChannel(voice);
    }
}

void MixerAudioOutput::SetVolume(int32_t voice, float volume) {
    if (Valid(voice)) {
        Mix_Volume(voice, MixerVolume(volume));
    }
}

bool MixerAudioOutput::IsPlaying(int32_t voice) const {
    return Valid(voice) && Mix_Playing(voice) != 0;
}

// Also keeps -1 away from SDL_mixer, where it means all channels: one bad id would otherwise halt
// every voice.
bool MixerAudioOutput::Valid(int32_t voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < _voices.size() &&
           _voices[static_cast<std::size_t>(voice)].open;
}

Mix_Chunk* MixerAudioOutput::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = _prepared.find(clip->id()); found != _prepared.end()) {
        return found->second.chunk;
    }
    // Unused clips are dropped only when a new one is about to be added, so replaying a known clip
    // costs just the lookup.
    ReleaseUnused();
    const auto& samples = clip->samples();
    if (samples.empty()) {
        return nullptr;
    }
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate(), _format,
                                         static_cast<Uint8>(_channels), _frequency);
    // Negative is an error, 0 means the clip already fits the device, and 1 means it must be
    // converted.
    if (needed < 0) {
        Log::Warning(std::string("Audio: can't convert clip ") + clip->name() + ": " + SDL_GetError());
        return nullptr;
    }
    Prepared prepared;
    prepared.clip = clip;
    const std::size_t bytes = samples.size() * sizeof(int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest stage: 8820 bytes with a
    // len_mult of 2 take 17640.
    prepared.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(prepared.pcm.data(), samples.data(), bytes);
    std::size_t length = bytes;
    if (needed > 0) {
        cvt.buf = prepared.pcm.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning(std::string("Audio: can't convert clip ") + clip->name() + ": " + SDL_GetError());
            return nullptr;
        }
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    // Cut to the real length before the chunk is made, because the chunk keeps this pointer and
    // doesn't copy the samples.
    prepared.pcm.resize(length);
    prepared.chunk = Mix_QuickLoad_RAW(prepared.pcm.data(), static_cast<Uint32>(length));
    if (!prepared.chunk) {
        Log::Warning(std::string("Audio: can't load clip ") + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = prepared.chunk;
    // Moving the vector hands over its heap buffer, so the chunk's pointer into it stays good.
    _prepared.emplace(clip->id(), std::move(prepared));
    return chunk;
}

void MixerAudioOutput::ReleaseUnused() {
    // A clip nobody holds any more is on no voice either, so no channel reads its data.
    for (auto it = _prepared.begin(); it != _prepared.end();) {
        if (it->second.clip.expired()) {
            // The chunk goes before erase frees the PCM it points into.
            Mix_FreeChunk(it->second.chunk);
            it = _prepared.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace orb
