/*
 * Passes the player's settings straight through to the preference store and announces each stored
 * value to subscribers. The settings functions are static and don't touch the component, whose own
 * part is only to track the newest controller.
 */
#include "settings/SettingsController.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace orb {
namespace {

constexpr float kDefaultVolume = 1.0f;
constexpr int32_t kOn = 1;
constexpr int32_t kOff = 0;

bool ReadSwitch(const char* key) {
    // A key that was never set reads as kOn, which is what makes the switches default to on.
    return PreferenceStore::GetInt(key, kOn) == kOn;
}

void WriteSwitch(const char* key, bool state, Event<bool>& changed) {
    // Storing comes before the event, so a listener that reads the setting back already finds the
    // new value.
    PreferenceStore::SetInt(key, state ? kOn : kOff);
    changed.Invoke(state);
}

}  // namespace

void SettingsController::Awake() {
    // The newer controller wins here, and the older one's OnDestroy leaves the instance alone once
    // it points elsewhere.
    if (SettingsController* older = _instance.get(); older && older != this) {
        older->scene().Destroy(&older->sceneObject());
    }
    _instance = RefTo(this);
}

void SettingsController::OnDestroy() {
    if (_instance.raw() == this) {
        _instance.reset();
    }
}

float SettingsController::soundVolume() {
    return PreferenceStore::GetFloat(KEY_SOUNDVOLUME, kDefaultVolume);
}
bool SettingsController::isSound() {
    return ReadSwitch(KEY_SOUND);
}
bool SettingsController::isMusic() {
    return ReadSwitch(KEY_MUSIC);
}
bool SettingsController::isNotification() {
    return ReadSwitch(KEY_NOTIFICATION);
}

void SettingsController::setSoundVolume(float volume) {
    // The store refuses NaN and infinities; listeners must not get a volume that was never stored.
    if (!std::isfinite(volume)) {
        Log::Warning("SettingsController: ignored a volume that is not a number");
        return;
    }
    PreferenceStore::SetFloat(KEY_SOUNDVOLUME, volume);
    onVolumeChanged.Invoke(volume);
}

void SettingsController::setIsSound(bool state) {
    WriteSwitch(KEY_SOUND, state, onSoundChanged);
}
void SettingsController::setIsMusic(bool state) {
    WriteSwitch(KEY_MUSIC, state, onMusicChanged);
}
void SettingsController::setIsNotification(bool state) {
    WriteSwitch(KEY_NOTIFICATION, state, onNotificationChanged);
}

}  // namespace orb
