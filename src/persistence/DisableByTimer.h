#pragma once

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace orb {

// Switches its own object off `time` seconds of game time after each activation.
class DisableByTimer : public Component {
  public:
    explicit DisableByTimer(float time = 1.0f) : time(time) {}

    // Read once, when the component wakes; later changes have no effect.
    float time;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Routine DisableLater();
    Seconds _wfs{0.0f};
};

}  // namespace orb
