#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ILocalNotifications.h"

namespace orb {

// Local notifications on the Linux desktop: a worker thread waits for each plan's time and hands it to the
// desktop's notification service (libnotify). In log-only mode (headless runs, tests) every request is
// logged and nothing is shown. Plans live as long as the process. Call it from the main thread.
class DesktopNotifications final : public ILocalNotifications {
  public:
    enum class Mode { Desktop, LogOnly };

    explicit DesktopNotifications(Mode mode);
    // Drops the plans not yet shown.
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // Logs "Notification planned in <s> s: <title>: <text>"; due at once when fireAt has passed.
    int32_t Plan(const PlannedNotification& notification) override;
    // Logs "Notification cancelled: <title>".
    void Cancel(int32_t id) override;
    void ShowNow(const std::string& title, const std::string& text) override;

    Mode mode() const { return _mode; }
    // Plans neither shown nor cancelled yet.
    int32_t pendingCount() const;

    // The process-wide notifications: log-only unless the game chose the desktop (a windowed run), or
    // another implementation put in place (nullptr restores ours).
    static ILocalNotifications& Current();
    static void SetCurrent(ILocalNotifications* notifications);
    static void UseDesktop(bool desktop);

  private:
    struct Pending {
        std::string title;
        std::string text;
        std::chrono::steady_clock::time_point due;
    };

    void Run();
    // Hands one notification to the service; the reason when it wasn't shown. Logs nothing: the worker
    // calls it too.
    std::string Show(const std::string& title, const std::string& text);
    // The worker's outcomes, logged from the main thread.
    void LogOutcomes();

    Mode _mode;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::map<int32_t, Pending> _pending;
    std::vector<std::string> _outcomes;
    int32_t _nextId = 1;
    bool _stopping = false;
    bool _serviceReady = false;
    std::thread _worker;
};

}  // namespace orb
