/*
 * Plays clips through one AudioSource, with a switch from the save store gating playback; the
 * SoundType call maps CLICK to the stored clip and hands it to the clip overload, which needs a
 * source and checks the switch again.
 */
#include "settings/SoundController.h"

#include <utility>

#include "persistence/DataManager.h"

namespace orb {

SoundController::SoundController(AudioSource* sourceSound, std::shared_ptr<const AudioClip> clipClick)
    : _clipClick(std::move(clipClick)) {
    setSourceSound(sourceSound);
}

void SoundController::setSourceSound(AudioSource* source) {
    _sourceSound = source ? source->RefTo(source) : Ref<AudioSource>();
}

bool SoundController::isSoundAllowed() const {
    DataManager& store = DataManager::instance();
    return store.LoadOrRecover([&store] { return store.GetBool(KEY_SOUND_ALLOWED, true); });
}

void SoundController::setIsSoundAllowed(bool allowed) {
    DataManager& store = DataManager::instance();
    store.LoadOrRecover([&store, allowed] { return store.SetBool(KEY_SOUND_ALLOWED, allowed); });
}

void SoundController::PlaySound(SoundType type) {
    if (!isSoundAllowed()) {
        return;
    }
    if (type == SoundType::CLICK) {
        // Passes a copy of the shared pointer, so _clipClick keeps its clip when the overload
        // moves its argument into the source.
        PlaySound(_clipClick);
    } else if (AudioSource* source = _sourceSound.get()) {
        source->Stop();
    }
}

void SoundController::PlaySound(std::shared_ptr<const AudioClip> aud) {
    AudioSource* source = _sourceSound.get();
    if (!source || !isSoundAllowed()) {
        return;
    }
    source->setClip(std::move(aud));
    source->Play();
}

}  // namespace orb
