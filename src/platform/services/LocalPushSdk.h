#pragma once

#include <string>

#include "platform/services/IPushSdk.h"

namespace orb {

// Our own push SDK for desktop and tests: it logs each set-up step, and its knobs deliver and open
// notifications as the push service would. An arriving notification is shown through the local
// notifications (DesktopNotifications::Current) in the background, and in the foreground as the display
// setting says.
class LocalPushSdk final : public IPushSdk {
  public:
    void StartInit(const std::string& appId) override;
    void HandleNotificationOpened(OpenedHandler handler) override;
    void EndInit() override;
    void SetInFocusDisplaying(PushDisplay display) override;

    // Knob: a notification arrives; appInForeground says whether the game is on screen. Refused (with a
    // log line) before EndInit.
    void Deliver(const PushNotification& notification, bool appInForeground);
    // Knob: the player opens a notification; call on the main thread.
    void Open(const PushNotification& notification);

    bool initialized() const { return _initialized; }
    const std::string& appId() const { return _appId; }
    PushDisplay inFocusDisplaying() const { return _display; }

  private:
    std::string _appId;
    OpenedHandler _opened;
    PushDisplay _display = PushDisplay::InAppAlert;
    bool _initialized = false;
};

// The process-wide push SDK: our LocalPushSdk unless a port or a test puts another in place.
class PushSdk {
  public:
    PushSdk() = delete;
    static IPushSdk& Current();
    static LocalPushSdk& Local();
    // The caller keeps sdk alive while it is current; nullptr restores the local SDK.
    static void SetCurrent(IPushSdk* sdk);
};

}  // namespace orb
