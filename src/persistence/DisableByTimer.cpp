/*
 * Builds the wait once on waking, then starts a new routine with it at each enabling.
 */
#include "persistence/DisableByTimer.h"

#include "platform/core/SceneObject.h"

namespace orb {

void DisableByTimer::Awake() {
    _wfs = Seconds(time);
}

void DisableByTimer::OnEnable() {
    StartRoutine(DisableLater());
}

Routine DisableByTimer::DisableLater() {
    co_await _wfs;
    sceneObject().SetActive(false);
}

}  // namespace orb
