#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/TimeBonus.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/LocalPushSdk.h"
#include "platform/storage/PreferenceStore.h"
#include "settings/NotificationsConroller.h"
#include "settings/OneSignalPushManager.h"
#include "settings/SettingsController.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// Keeps what the planner asked the system for.
class RecordingNotifications final : public ILocalNotifications {
  public:
    struct Entry {
        int32_t id;
        PlannedNotification notification;
        bool cancelled = false;
    };
    // The size is read before the new entry goes in, so the first id is 1 and each id is its
    // entry's position plus one. Entries are never erased, which keeps the ids unique.
    int32_t Plan(const PlannedNotification& notification) override {
        plans.push_back({static_cast<int32_t>(plans.size()) + 1, notification});
        return plans.back().id;
    }
    // Marks the entry instead of removing it, so a test can still read what was planned. An
    // unknown id changes nothing, and a cancelled entry stays cancelled.
    void Cancel(int32_t id) override {
        for (auto& plan : plans) {
            plan.cancelled = plan.cancelled || plan.id == id;
        }
    }
    void ShowNow(const std::string& title, const std::string&) override { shown.push_back(title); }
    int32_t Live() const {
        int32_t live = 0;
        for (const auto& plan : plans) {
            live += plan.cancelled ? 0 : 1;
        }
        return live;
    }

    std::vector<Entry> plans;
    std::vector<std::string> shown;
};

class BoosterRemindersTest : public SaveStoreFixture {
  protected:
    // The recorder has to be current before the planner is created, so that no request of the
    // planner can miss it. The closing step gives the new component a first frame before the test
    // body begins.
    void SetUp() override {
        SaveStoreFixture::SetUp();
        PreferenceStore::Reload();
        DesktopNotifications::SetCurrent(&_system);
        _planner = h.scene.CreateObject("Notifications")->AddComponent<NotificationsConroller>();
        _planner->WatchBooster(TimeBonus::NAME_INCOME_BOOSTER_GLOBAL);
        h.Step();
    }
    // Quit is sent while the recorder is still current, so requests made during shutdown still
    // reach it. The pointer is then cleared, because the recorder dies with the fixture.
    void TearDown() override {
        h.scene.SendApplicationQuit();
        DesktopNotifications::SetCurrent(nullptr);
        PreferenceStore::Reload();
        SaveStoreFixture::TearDown();
    }
    // Counts from the test clock's present time, so the result depends on when it is called: after
    // an Advance the same argument gives a later moment.
    DateTime In(int64_t seconds) const {
        return DateTime(_clock.UtcNow().ticks() + seconds * DateTime::kTicksPerSecond, DateTimeKind::Utc);
    }

    // Declared before the harness, so it is destroyed after the scene and its components.
    RecordingNotifications _system;
    SceneHarness h;
    NotificationsConroller* _planner = nullptr;
    LogCapture _log;
};

TEST_F(BoosterRemindersTest, AreOnlyPlannedInTheBackgroundAtTheBoostersLiveEndAndCancelledOnReturn) {
    TimeBonus speed(TimeBonus::NAME_SPEED_BOOSTER_GLOBAL, 2.0f);
    TimeBonus income(TimeBonus::NAME_INCOME_BOOSTER_GLOBAL, 2.0f);
    speed.AddTime(60);
    h.Step(10);
    EXPECT_TRUE(_system.plans.empty()) << "nothing while the game is in the foreground";

    speed.AddTime(240);  // lengthened after it started: the reminder must follow
    _clock.Advance(30);
    h.scene.SendApplicationPause(true);
    ASSERT_EQ(_system.plans.size(), 1u) << "the income booster isn't running";
    // 60 s and 240 s make 300 s, of which 30 s have passed, so the end lies 270 s from the clock's
    // present time. A reminder still tied to the first 60 s would be due in 30 s.
    EXPECT_EQ(_system.plans[0].notification.fireAt.ticks(), In(270).ticks());
    EXPECT_EQ(_system.plans[0].notification.text,
              "Your speed booster has run out. Come back and start another one!");

    h.scene.SendApplicationPause(false);
    EXPECT_EQ(_system.Live(), 0);

    income.AddTime(600);
    h.scene.SendApplicationPause(true);
    // Counts live entries and not the whole list, since the entry from the first pause is still
    // there, marked as cancelled.
    EXPECT_EQ(_system.Live(), 2) << "both running boosters, the income one watched from the start";
    h.scene.SendApplicationPause(false);
    EXPECT_EQ(_system.Live(), 0);
}

TEST_F(BoosterRemindersTest, AreNotPlannedWhileTheNotificationSettingIsOffOrOnceTheBoosterIsOver) {
    TimeBonus speed(TimeBonus::NAME_SPEED_BOOSTER_GLOBAL, 2.0f);
    speed.AddTime(60);
    SettingsController::setIsNotification(false);
    h.scene.SendApplicationPause(true);
    h.scene.SendApplicationPause(false);
    EXPECT_TRUE(_system.plans.empty());
    EXPECT_TRUE(_log.Contains("Booster reminders are off"));

    // With the setting on again, only the booster's end can keep the list empty: 61 s is one more
    // than the 60 s added. The list was empty before, so the check below covers this second pause
    // alone.
    SettingsController::setIsNotification(true);
    _clock.Advance(61);
    h.scene.SendApplicationPause(true);
    EXPECT_TRUE(_system.plans.empty()) << "the booster ran out while the game was on screen";
}

TEST(DesktopNotifications, LogOnlyLogsEachRequestAndShowsNothing) {
    LogCapture log;
    DesktopNotifications notifications(DesktopNotifications::Mode::LogOnly);
    const DateTime soon(WallClock::UtcNow().ticks() + 90 * DateTime::kTicksPerSecond, DateTimeKind::Utc);
    const int32_t id = notifications.Plan({"Orbsmash", "Your speed booster has run out.", soon});
    EXPECT_TRUE(log.Contains("Notification planned in 90 s: Orbsmash: Your speed booster has run out."));
    EXPECT_EQ(notifications.pendingCount(), 1);
    notifications.Cancel(id);
    // Cancelling the same id twice must neither log a second line nor take the pending count below
    // zero.
    notifications.Cancel(id);
    EXPECT_EQ(log.Count("Notification cancelled: Orbsmash"), 1);
    EXPECT_EQ(notifications.pendingCount(), 0);
}

class PushTest : public testing::Test {
  protected:
    void SetUp() override {
        PushSdk::SetCurrent(&_sdk);
        DesktopNotifications::SetCurrent(&_system);
    }
    // Both static pointers are cleared before the members they point to are destroyed.
    void TearDown() override {
        h.scene.SendApplicationQuit();
        DesktopNotifications::SetCurrent(nullptr);
        PushSdk::SetCurrent(nullptr);
    }
    LocalPushSdk _sdk;
    RecordingNotifications _system;
    SceneHarness h;
};

TEST_F(PushTest, IsSetUpOnceWithTheAppIdAndShowsForegroundNotificationsAsSystemOnes) {
    PushNotification offer{
        "n-1", "Come back!", "Your balls miss you", {{"url", "https://example.invalid/x"}}};
    _sdk.Deliver(offer, true);
    EXPECT_TRUE(_system.shown.empty()) << "nothing before the set-up";

    auto* manager = h.scene.CreateObject("Push")->AddComponent<OneSignalPushManager>("push-app-7");
    // The first manager wins here: the later one's object is gone after the step, so this pointer
    // must not be used from then on, and the app id stays the first one's.
    SceneObject* later = h.scene.CreateObject("Push (later scene)");
    later->AddComponent<OneSignalPushManager>("other-app");
    h.Step();
    EXPECT_EQ(OneSignalPushManager::instance(), manager);
    EXPECT_EQ(h.scene.Find("Push (later scene)"), nullptr);
    EXPECT_TRUE(_sdk.initialized());
    EXPECT_EQ(_sdk.appId(), "push-app-7");
    EXPECT_EQ(_sdk.inFocusDisplaying(), PushDisplay::Notification);

    _sdk.Deliver(offer, true);
    // Exactly one title also shows that the message delivered before the set-up was dropped and
    // not kept for later.
    EXPECT_EQ(_system.shown, std::vector<std::string>{"Come back!"});

    // Opening it brings the game back and nothing else: no address of the payload is followed.
    _sdk.Open(offer);
    h.Step();
    EXPECT_EQ(_system.shown.size(), 1u);
    EXPECT_EQ(OneSignalPushManager::instance(), manager);
}

}  // namespace
}  // namespace orb::test
