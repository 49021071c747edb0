#pragma once

#include <cstdint>
#include <string>

#include "platform/device/DateTime.h"

namespace orb {

// One notification for the system to show at a time, also while the game is in the background.
struct PlannedNotification {
    std::string title;
    std::string text;
    // UTC.
    DateTime fireAt;
};

// The system's local notifications: planned for a time, cancelled before it, or shown at once. A phone
// port puts the system's scheduler behind this; DesktopNotifications is ours.
class ILocalNotifications {
  public:
    virtual ~ILocalNotifications() = default;
    // Returns the plan's id (above 0) for Cancel.
    virtual int32_t Plan(const PlannedNotification& notification) = 0;
    // A plan already shown or cancelled is ignored.
    virtual void Cancel(int32_t id) = 0;
    virtual void ShowNow(const std::string& title, const std::string& text) = 0;
};

}  // namespace orb
