#pragma once

#include <functional>

#include "platform/routine/Routine.h"

namespace orb {

// Runs actions after a delay in game time, on the scene's DelayHost.
class DelayedActions {
  public:
    DelayedActions() = delete;

    // Runs action once after delay seconds of game time; never during this call, even for a delay of 0.
    // Pending actions are dropped if the host is switched off or destroyed.
    static void ActionDelayed(std::function<void()> action, float delay);

  private:
    static Routine Waiting(std::function<void()> action, float delay);
};

}  // namespace orb
