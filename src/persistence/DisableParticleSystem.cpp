/*
 * Takes its wait from the particle system's duration on waking, then starts a routine with it at
 * each enabling.
 */
#include "persistence/DisableParticleSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace orb {

void DisableParticleSystem::Awake() {
    _ps = sceneObject().GetComponent<ParticleSystem>();
    // Without a particle system the wait is zero seconds.
    _wfs = Seconds(_ps ? _ps->duration() : 0.0f);
}

void DisableParticleSystem::OnEnable() {
    StartRoutine(DisableLater());
}

Routine DisableParticleSystem::DisableLater() {
    co_await _wfs;
    sceneObject().SetActive(false);
}

}  // namespace orb
