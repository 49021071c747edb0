#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace orb {

// The player's settings (volume, sound, music, notifications) in the preference store, with an event per
// setting. Nothing is cached: every read goes to the store, so the settings work without a live controller.
class SettingsController : public Component {
  public:
    static constexpr const char* KEY_SOUNDVOLUME = "soundLevel";
    static constexpr const char* KEY_SOUND = "sound";
    static constexpr const char* KEY_MUSIC = "music";
    static constexpr const char* KEY_NOTIFICATION = "notification";

    // The newest live controller: creating another destroys the older one's scene object.
    static SettingsController* instance() { return _instance.get(); }

    // 1.0 when never set.
    static float soundVolume();
    // Booleans are stored as 1 or 0 and read as on only for exactly 1 (a stored 2 is off); on when never set.
    static bool isSound();
    static bool isMusic();
    static bool isNotification();

    // Each setter stores the value and then raises its event with it, changed or not.
    static void setSoundVolume(float volume);
    static void setIsSound(bool state);
    static void setIsMusic(bool state);
    static void setIsNotification(bool state);

    // Subscribe returns the token that unsubscribes.
    inline static Event<float> onVolumeChanged;
    inline static Event<bool> onSoundChanged;
    inline static Event<bool> onMusicChanged;
    inline static Event<bool> onNotificationChanged;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    inline static Ref<SettingsController> _instance;
};

}  // namespace orb
