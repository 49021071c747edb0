#include "settings/NotificationsConroller.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace orb {

void NotificationsConroller::Awake() {
    if (_instance) {
        scene().Destroy(&sceneObject());
        return;
    }
    _instance = RefTo(this);
    sceneObject().KeepAcrossScenes();
}

void NotificationsConroller::PlanBoosterNotification(const std::string& /*boosterName*/,
                                                     int32_t /*secondsToWait*/) {
    // Reminders are not planned: the player sees the countdown in the game, and the push service sends the
    // remote notifications.
}

}  // namespace orb
