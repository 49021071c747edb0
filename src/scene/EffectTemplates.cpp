/*
 * Builds a particle effect from a list of bursts, one ParticleSystem for each. Apply copies a
 * burst's settings to its system, and Build then stretches the root's duration and adds the
 * component that ends the effect.
 */
#include "scene/EffectTemplates.h"

#include <algorithm>
#include <utility>

#include "persistence/DisableParticleSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace orb {
namespace {

void Apply(ParticleSystem& system, const ParticleBurstSettings& burst) {
    system.main = burst.main;
    system.colorOverLifetime = burst.colorOverLifetime;
    system.sizeOverLifetime = burst.sizeOverLifetime;
    system.setSortingOrder(burst.sortingOrder);
}

}  // namespace

ParticleEffectTemplate::ParticleEffectTemplate(std::string name, std::vector<ParticleBurstSettings> bursts_)
    : Template(std::move(name), false), bursts(std::move(bursts_)) {}

void ParticleEffectTemplate::Build(SceneObject& root) const {
    // Without bursts the root stays bare: it gets no DisableParticleSystem either.
    if (bursts.empty()) {
        return;
    }
    Apply(*root.AddComponent<ParticleSystem>(), bursts.front());
    for (size_t i = 1; i < bursts.size(); ++i) {
        SceneObject* child = root.scene().CreateObject(name() + " burst", &root);
        Apply(*child->AddComponent<ParticleSystem>(), bursts[i]);
    }
    // The effect is over when its longest burst is; the root's burst is given that length.
    auto* rootSystem = root.GetComponent<ParticleSystem>();
    // Never shortens the root's own duration. With a duration of 0.5 and lifetimes of 0.4 and 0.9,
    // the root gets 0.95.
    for (const ParticleBurstSettings& burst : bursts) {
        rootSystem->main.duration = std::max(rootSystem->main.duration, burst.main.startLifetime + 0.05f);
    }
    root.AddComponent<DisableParticleSystem>();
}

}  // namespace orb
