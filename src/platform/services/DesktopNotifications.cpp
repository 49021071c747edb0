/*
 * Plans, cancels and shows local notifications, with one worker thread that sleeps until the
 * earliest plan is due. Plan and Cancel change the pending map under the mutex and wake the
 * worker, which then chooses again what to wait for. The worker takes a due plan out, shows it
 * with the mutex released and queues the outcome as text. Plan, Cancel and ShowNow first write
 * those queued outcomes to the log. In log-only mode no worker starts.
 */
#include "platform/services/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/device/WallClock.h"
#include "platform/log/Log.h"

namespace orb {
namespace {

constexpr const char* kAppName = "Orbsmash";

ILocalNotifications*& Override() {
    static ILocalNotifications* notifications = nullptr;
    return notifications;
}

bool& DesktopChosen() {
    static bool desktop = false;
    return desktop;
}

}  // namespace

DesktopNotifications::DesktopNotifications(Mode mode) : _mode(mode) {
    if (_mode == Mode::Desktop) {
        _serviceReady = notify_is_initted() || notify_init(kAppName);
        if (!_serviceReady) {
            Log::Warning(
                "Notifications: the desktop's notification service can't be reached; they are logged");
        }
    }
}

DesktopNotifications::~DesktopNotifications() {
    {
        // The flag is set under the mutex so that the worker can't miss the wake-up between
        // testing it and starting to wait. The join below lets a notification being shown finish
        // before the members go.
        std::lock_guard lock(_mutex);
        _stopping = true;
        _pending.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) {
        _worker.join();
    }
}

int32_t DesktopNotifications::Plan(const PlannedNotification& notification) {
    // Must come before the lock below: LogOutcomes takes the same mutex, which isn't recursive.
    LogOutcomes();
    const int64_t ticks = notification.fireAt.ticks() - WallClock::UtcNow().ticks();
    // A time already past counts as 0 seconds. The log rounds up while the due time keeps the
    // fraction: 1.2 s left is logged as 2 s and falls due after 1.2 s.
    const double seconds = ticks > 0 ? static_cast<double>(ticks) / DateTime::kTicksPerSecond : 0.0;
    Log::Info("Notification planned in " + std::to_string(static_cast<int64_t>(std::ceil(seconds))) +
              " s: " + notification.title + ": " + notification.text);
    int32_t id = 0;
    {
        std::lock_guard lock(_mutex);
        id = _nextId++;
        // Due times use the steady clock, so a later change to the system's time doesn't move a
        // plan.
        const auto due = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(seconds));
        _pending.emplace(id, Pending{notification.title, notification.text, due});
        // Logged only: the plan is kept until cancelled, and nothing is shown.
        if (_mode == Mode::Desktop && !_worker.joinable()) {
            // The first plan starts the worker, which blocks on the mutex in Run until this scope
            // ends and so finds the plan in the map.
            _worker = std::thread([this] { Run(); });
        }
    }
    _wake.notify_all();
    return id;
}

void DesktopNotifications::Cancel(int32_t id) {
    LogOutcomes();
    std::lock_guard lock(_mutex);
    // An id whose plan the worker has already taken out is no longer found, so cancelling it then
    // changes nothing.
    if (auto it = _pending.find(id); it != _pending.end()) {
        Log::Info("Notification cancelled: " + it->second.title);
        _pending.erase(it);
    }
    _wake.notify_all();
}

void DesktopNotifications::ShowNow(const std::string& title, const std::string& text) {
    LogOutcomes();
    if (_mode == Mode::LogOnly) {
        Log::Info("Notification shown (logged only): " + title + ": " + text);
        return;
    }
    if (const std::string failure = Show(title, text); !failure.empty()) {
        Log::Warning(failure);
    } else {
        Log::Info("Notification shown: " + title + ": " + text);
    }
}

void DesktopNotifications::LogOutcomes() {
    std::vector<std::string> outcomes;
    {
        std::lock_guard lock(_mutex);
        // Swapping empties the shared list in one step, so the log is written without holding up
        // the worker.
        outcomes.swap(_outcomes);
    }
    for (const std::string& outcome : outcomes) {
        Log::Info(outcome);
    }
}

int32_t DesktopNotifications::pendingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int32_t>(_pending.size());
}

void DesktopNotifications::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_pending.empty()) {
            // Both waits release the mutex while asleep and go back to the loop's top, since a
            // wake-up can mean a stop, a new plan, a cancelled one or nothing at all.
            _wake.wait(lock);
            continue;
        }
        auto next = _pending.begin();
        // The map is ordered by id, not by time, hence the search. The strict comparison lets the
        // lower id win a tie: plans 3 and 5 due together are shown in that order.
        for (auto it = _pending.begin(); it != _pending.end(); ++it) {
            if (it->second.due < next->second.due) {
                next = it;
            }
        }
        if (std::chrono::steady_clock::now() < next->second.due) {
            _wake.wait_until(lock, next->second.due);
            continue;
        }
        // Moved out and erased before unlocking, because Cancel may change the map while the
        // notification is being shown.
        const Pending due = std::move(next->second);
        _pending.erase(next);
        lock.unlock();
        const std::string failure = Show(due.title, due.text);
        lock.lock();
        // The log belongs to the main thread: the outcome waits for the next call from there.
        _outcomes.push_back(failure.empty() ? "Notification shown: " + due.title : failure);
    }
}

std::string DesktopNotifications::Show(const std::string& title, const std::string& text) {
    if (!_serviceReady) {
        return "Notification not shown (no notification service): " + title + ": " + text;
    }
    NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    std::string failure;
    if (!notify_notification_show(notification, &error)) {
        failure = std::string("Notification not shown: ") + (error ? error->message : "no reason given") +
                  ": " + title + ": " + text;
    }
    if (error) {
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(notification));
    return failure;
}

ILocalNotifications& DesktopNotifications::Current() {
    if (ILocalNotifications* notifications = Override()) {
        return *notifications;
    }
    // Each mode has its own instance, built when first asked for, so the notification service is
    // not contacted here until the desktop is chosen.
    if (DesktopChosen()) {
        static DesktopNotifications desktop(Mode::Desktop);
        return desktop;
    }
    static DesktopNotifications logOnly(Mode::LogOnly);
    return logOnly;
}

void DesktopNotifications::SetCurrent(ILocalNotifications* notifications) {
    Override() = notifications;
}

void DesktopNotifications::UseDesktop(bool desktop) {
    DesktopChosen() = desktop;
}

}  // namespace orb
