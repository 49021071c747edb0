#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace orb {

struct PushNotification;

// Sets up remote push notifications once at start: the push SDK with the application's identity, the
// handler of opened notifications, and system-style display while the game is in the foreground.
class OneSignalPushManager : public Component {
  public:
    explicit OneSignalPushManager(std::string appId) : appID(std::move(appId)) {}

    // The live manager, or nullptr when none was created.
    static OneSignalPushManager* instance() { return _instance.get(); }

    // The application's identity at the push service (a scene setting).
    const std::string appID;

  protected:
    // A second manager (from a later scene) destroys its own object and leaves the first in charge.
    void Awake() override;
    void Start() override;

  private:
    // Opening a notification only brings the game back; nothing of its payload is used.
    static void HandleNotificationOpened(const PushNotification& result);

    inline static Ref<OneSignalPushManager> _instance;
};

}  // namespace orb
