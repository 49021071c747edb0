#pragma once

#include <functional>
#include <map>
#include <string>

namespace orb {

// A remote notification as the push service delivers it.
struct PushNotification {
    std::string id;
    std::string title;
    std::string text;
    // The sender's extra payload (addresses, deep links...); the game takes nothing from it.
    std::map<std::string, std::string> additionalData;
};

// How a notification that arrives while the game is in the foreground is shown.
enum class PushDisplay { None, InAppAlert, Notification };

// The push-notification SDK as the game sets it up: initialisation with the application's identity at the
// push service, the opened-notification handler and the foreground display. LocalPushSdk is ours; a phone
// port puts the service's own SDK behind this.
class IPushSdk {
  public:
    using OpenedHandler = std::function<void(const PushNotification&)>;

    virtual ~IPushSdk() = default;
    virtual void StartInit(const std::string& appId) = 0;
    // The handler runs on the main thread when the player opens a notification.
    virtual void HandleNotificationOpened(OpenedHandler handler) = 0;
    virtual void EndInit() = 0;
    virtual void SetInFocusDisplaying(PushDisplay display) = 0;
};

}  // namespace orb
