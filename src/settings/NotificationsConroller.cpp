/*
 * Plans a desktop notification for each watched booster still running when the game pauses, and
 * withdraws them when it resumes. Booster names are collected while the game runs, and they double
 * as key prefixes in the data store, where the booster's period is looked up at the moment of the
 * pause. The ids of planned notifications are kept so that exactly those can be cancelled.
 */
#include "settings/NotificationsConroller.h"

#include <algorithm>

#include "persistence/DataManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/device/DateTime.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "settings/SettingsController.h"

namespace orb {

void NotificationsConroller::Awake() {
    if (_instance) {
        scene().Destroy(&sceneObject());
        // Returning here keeps the duplicate from reaching KeepAcrossScenes or taking over the
        // instance.
        return;
    }
    _instance = RefTo(this);
    sceneObject().KeepAcrossScenes();
}

void NotificationsConroller::OnDestroy() {
    // The duplicate destroyed in Awake also ends up here and must leave the first planner's
    // reference alone.
    if (_instance.raw() == this) {
        CancelReminders();
        _instance.reset();
    }
}

// The duration goes only to the log; the reminder's time comes from the stored period when the
// game pauses.
void NotificationsConroller::PlanBoosterNotification(const std::string& boosterName, int32_t secondsToWait) {
    Log::Debug("Booster " + boosterName + " started for " + std::to_string(secondsToWait) +
               " s; reminded if it ends while the game is away");
    WatchBooster(boosterName);
}

void NotificationsConroller::WatchBooster(const std::string& boosterName) {
    // Each name is kept once, so a booster started repeatedly still gets one reminder.
    if (std::find(_boosters.begin(), _boosters.end(), boosterName) == _boosters.end()) {
        _boosters.push_back(boosterName);
    }
}

std::string NotificationsConroller::ReminderText(const std::string& boosterName) {
    std::string lower = boosterName;
    // The unsigned char parameter matters: tolower is undefined for negative character values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The search ignores case and tests speed first, so "SpeedIncome" gives "speed booster"; a
    // name with neither word gives plain "booster".
    const char* kind = lower.find("speed") != std::string::npos    ? "speed booster"
                       : lower.find("income") != std::string::npos ? "income booster"
                                                                   : "booster";
    return std::string("Your ") + kind + " has run out. Come back and start another one!";
}

void NotificationsConroller::OnApplicationPause(bool paused) {
    // A pause while reminders are planned (a second pause signal) plans them afresh.
    CancelReminders();
    if (paused) {
        PlanReminders();
    }
}

bool NotificationsConroller::RunningUntil(const std::string& boosterName, DateTime& end) {
    // The booster's period as the time bonus stores it: its start and its length in seconds.
    DataManager& store = DataManager::instance();
    const DateTime start =
        store.LoadOrRecover([&] { return store.LoadDateTime(boosterName + "_TimeStart"); });
    const int32_t seconds = store.LoadOrRecover([&] { return store.GetInt(boosterName + "_TimeDelay", 0); });
    // The seconds are widened to 64 bits before the multiplication, so a long period can't
    // overflow 32 bits. The end is written even when the result is false.
    end = DateTime(start.ticks() + static_cast<int64_t>(seconds) * DateTime::kTicksPerSecond,
                   DateTimeKind::Utc);
    // A missing delay reads as 0 and counts as not running, as does a period that ends exactly
    // now.
    return seconds > 0 && end.ticks() > WallClock::UtcNow().ticks();
}

void NotificationsConroller::PlanReminders() {
    if (_boosters.empty()) {
        return;
    }
    if (!SettingsController::isNotification()) {
        Log::Info("Booster reminders are off: the notification setting is off");
        return;
    }
    for (const std::string& booster : _boosters) {
        DateTime end;
        if (RunningUntil(booster, end)) {
            _planned.push_back(
                DesktopNotifications::Current().Plan({kReminderTitle, ReminderText(booster), end}));
        }
    }
}

void NotificationsConroller::CancelReminders() {
    for (const int32_t id : _planned) {
        DesktopNotifications::Current().Cancel(id);
    }
    // Forgetting the ids makes a second call harmless.
    _planned.clear();
}

}  // namespace orb
