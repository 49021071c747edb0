/*
 * Applies the player's audio settings to one music source and one sound source. Start takes over
 * the stored switches and subscribes to SettingsController, whose events then drive the sources
 * through the handlers. PlaySound relies on a flag that OnSoundChanged keeps current, while
 * starting the music reads the volume from the store. Either source may be absent, so each use
 * looks it up first and skips it when it is gone.
 */
#include "settings/AudioController.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "settings/SettingsController.h"

namespace orb {

AudioController::AudioController(AudioSource* sourceMusic, AudioSource* sourceSound,
                                 std::shared_ptr<const AudioClip> musicClip)
    : _musicClip(std::move(musicClip)) {
    setSourceMusic(sourceMusic);
    setSourceSound(sourceSound);
}

// Passing null clears the reference, which turns the music handlers into no-ops.
void AudioController::setSourceMusic(AudioSource* source) {
    _sourceMusic = source ? source->RefTo(source) : Ref<AudioSource>();
}

void AudioController::setSourceSound(AudioSource* source) {
    _sourceSound = source ? source->RefTo(source) : Ref<AudioSource>();
}

void AudioController::Awake() {
    if (AudioController* older = _instance.get(); older && older != this) {
        older->scene().Destroy(&older->sceneObject());
    }
    _instance = RefTo(this);
}

void AudioController::Start() {
    SetMusicState(SettingsController::isMusic());
    _onMusicChanged =
        SettingsController::onMusicChanged.Subscribe([this](bool state) { SetMusicState(state); });
    _onSoundChanged =
        SettingsController::onSoundChanged.Subscribe([this](bool state) { OnSoundChanged(state); });
    _onVolumeChanged =
        SettingsController::onVolumeChanged.Subscribe([this](float vol) { OnVolumeChanged(vol); });
    if (AudioSource* sound = _sourceSound.get()) {
        sound->setLoop(false);
    }
    // Until this line the flag is false, so a PlaySound that comes before Start is dropped.
    _isSoundAllowed = SettingsController::isSound();
}

// The events are static and outlive this component, and the handlers capture this, so they must be
// detached here.
void AudioController::OnDestroy() {
    _onMusicChanged.Unsubscribe();
    _onSoundChanged.Unsubscribe();
    _onVolumeChanged.Unsubscribe();
    // A controller that was replaced must not clear the reference to its successor.
    if (_instance.raw() == this) {
        _instance.reset();
    }
}

void AudioController::SetMusicState(bool state) {
    AudioSource* music = _sourceMusic.get();
    if (!music) {
        return;
    }
    if (!state) {
        music->Stop();
        return;
    }
    // Without a clip the source is left as it is; there is nothing to start.
    if (!_musicClip) {
        return;
    }
    music->setLoop(true);
    music->setClip(_musicClip);
    music->setVolume(SettingsController::soundVolume());
    music->Play();
}

void AudioController::OnVolumeChanged(float vol) {
    if (AudioSource* music = _sourceMusic.get()) {
        music->setVolume(vol);
    }
    if (AudioSource* sound = _sourceSound.get()) {
        sound->setVolume(vol);
    }
}

void AudioController::OnSoundChanged(bool state) {
    _isSoundAllowed = state;
    AudioSource* sound = _sourceSound.get();
    // Only the current sound needs cutting; later ones are refused by the flag in PlaySound.
    if (!state && sound && sound->isPlaying()) {
        sound->Stop();
    }
}

void AudioController::PlaySound(std::shared_ptr<const AudioClip> clip) {
    AudioSource* sound = _sourceSound.get();
    if (!_isSoundAllowed || !clip || !sound) {
        return;
    }
    sound->Stop();
    sound->setClip(std::move(clip));
    sound->Play();
}

}  // namespace orb
