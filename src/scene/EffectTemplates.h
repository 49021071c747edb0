#pragma once

#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/render/ParticleSystem.h"

namespace orb {

// One burst of an effect: what a ParticleSystem is set to.
struct ParticleBurstSettings {
    ParticleSystem::MainSettings main;
    Gradient colorOverLifetime;
    AnimationCurve sizeOverLifetime;
    int sortingOrder = 20;
};

// A particle effect that plays once where it is placed and then switches itself off, which hands it back to
// its pool. The first burst sits on the root; any further bursts play at the same time from children.
class ParticleEffectTemplate : public Template {
  public:
    ParticleEffectTemplate(std::string name, std::vector<ParticleBurstSettings> bursts);

    std::vector<ParticleBurstSettings> bursts;

    void Build(SceneObject& root) const override;
};

}  // namespace orb
