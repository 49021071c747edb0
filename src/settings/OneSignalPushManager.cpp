/*
 * Initialises the push SDK from the one manager that stays alive across scenes.
 */
#include "settings/OneSignalPushManager.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/LocalPushSdk.h"

namespace orb {

void OneSignalPushManager::Awake() {
    if (_instance) {
        scene().Destroy(&sceneObject());
        return;
    }
    _instance = RefTo(this);
    sceneObject().KeepAcrossScenes();
}

void OneSignalPushManager::Start() {
    // A duplicate rejected in Awake may still get here, and it must not initialise the SDK again
    // with its own appID.
    if (_instance.raw() != this) {
        return;
    }
    IPushSdk& sdk = PushSdk::Current();
    sdk.StartInit(appID);
    sdk.HandleNotificationOpened(&OneSignalPushManager::HandleNotificationOpened);
    sdk.EndInit();
    sdk.SetInFocusDisplaying(PushDisplay::Notification);
}

void OneSignalPushManager::HandleNotificationOpened(const PushNotification& /*result*/) {}

}  // namespace orb
