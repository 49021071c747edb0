#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace orb {

// The planner of local booster reminders: the global speed and income boosters hand it their start. It keeps
// one instance for the whole run and plans nothing yet.
class NotificationsConroller : public Component {
  public:
    // The live planner, or nullptr when none was created.
    static NotificationsConroller* instance() { return _instance.get(); }

    // A booster called boosterName has started and runs for secondsToWait seconds.
    void PlanBoosterNotification(const std::string& boosterName, int32_t secondsToWait);

  protected:
    // A second planner (from a later scene) destroys its own object and leaves the first in charge.
    void Awake() override;

  private:
    inline static Ref<NotificationsConroller> _instance;
};

}  // namespace orb
