#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace orb {

// Keeps what the scene placed from the screen's layout (the walls, the plates under the panels) in place
// when the fit changes: its steps run once when it starts, after the screen fitter, and again after every
// resize. Create it after the ScreenScaler and before the field, so the first level is laid out in the
// fitted walls.
class ScreenRefit : public Component {
  public:
    void AddStep(std::function<void()> step) { _steps.push_back(std::move(step)); }
    void RunSteps();

  protected:
    void Start() override;

  private:
    std::vector<std::function<void()>> _steps;
    Subscription _resized;
};

}  // namespace orb
