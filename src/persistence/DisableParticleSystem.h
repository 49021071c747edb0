#pragma once

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace orb {

class ParticleSystem;

// Switches its own object off when the effect on it has played one cycle, which frees it in its pool.
class DisableParticleSystem : public Component {
  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Routine DisableLater();
    ParticleSystem* _ps = nullptr;
    Seconds _wfs{0.0f};
};

}  // namespace orb
