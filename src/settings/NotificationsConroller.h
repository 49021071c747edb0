#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace orb {

class DateTime;

// The planner of booster reminders: while the game is in the background, a local notification tells the
// player when a global speed or income booster runs out. Reminders are planned when the game goes to the
// background, from each booster's end as stored then (so a lengthened booster is reminded at its new end),
// cancelled when it comes back, and only while the notification setting is on. One instance for the run.
class NotificationsConroller : public Component {
  public:
    // The live planner, or nullptr when none was created.
    static NotificationsConroller* instance() { return _instance.get(); }

    // A booster called boosterName has started and runs for secondsToWait seconds; it is watched from now on.
    void PlanBoosterNotification(const std::string& boosterName, int32_t secondsToWait);
    // Watches a booster that may already be running (the scene names the global boosters).
    void WatchBooster(const std::string& boosterName);

    // The reminder texts of a booster, by the kind its name says ("speed", "income").
    static std::string ReminderText(const std::string& boosterName);
    static constexpr const char* kReminderTitle = "Orbsmash";

    int32_t plannedCount() const { return static_cast<int32_t>(_planned.size()); }

  protected:
    // A second planner (from a later scene) destroys its own object and leaves the first in charge.
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    // The end of the booster's stored period in end; false when it isn't running.
    static bool RunningUntil(const std::string& boosterName, DateTime& end);
    void PlanReminders();
    void CancelReminders();

    std::vector<std::string> _boosters;
    std::vector<int32_t> _planned;
    inline static Ref<NotificationsConroller> _instance;
};

}  // namespace orb
