#include "settings/NotificationsConroller.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace orb {

void NotificationsConroller::Awake() {
    if (_instance) {
        scene().Destroy(&sceneObject());
        return;
    }
    _instance = RefTo(this);
    sceneObject().KeepAcrossScenes();
}

void NotificationsConroller::PlanBoosterNotification(const std::string& boosterName, int32_t secondsToWait) {
    // No reminder is planned yet (the booster controls show the countdown); the request is only noted.
    Log::Debug("Booster notification not planned: " + boosterName + " ends in " +
               std::to_string(secondsToWait) + " s");
}

}  // namespace orb
