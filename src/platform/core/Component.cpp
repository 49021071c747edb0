/*
 * Carries out a component's requests by passing them to its scene and the scene's routine
 * scheduler, and tells its Refs through the shared lifetime when it is gone.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace orb {

Component::~Component() {
    _lifetime->alive = false;
}

// Reached from the base FixedUpdate, Update and LateUpdate, so an override that calls its base
// version drops itself from that pass.
void Component::SkipPass(bool& skips) {
    skips = true;
    scene()._passesNeedPruning = true;
}

void Component::setEnabled(bool enabled) {
    scene().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _owner->activeInHierarchy() && !_destroyPending;
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!_owner->activeInHierarchy() || _destroyPending) {
        Log::Warning("Routine couldn't be started because the object '" + _owner->name() + "' is inactive");
        return {};
    }
    // Set before Start, which runs the routine to its first wait: StopAllRoutines called in that
    // stretch must not find the flag false.
    _mayOwnRoutines = true;
    return scene().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
    scene().routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (_mayOwnRoutines) {
        scene().routines().StopAllOwnedBy(this);
        _mayOwnRoutines = false;
    }
}

}  // namespace orb
