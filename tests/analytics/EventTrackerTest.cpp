/*
 * Checks that the event tracker passes analytics events to its back-ends and keeps its once-only
 * flags and slot counters in a JSON file that the next launch reads. The fixture points the data
 * folder at a temporary one and fixes the clock, and Launch then builds a new scene with a
 * recording back-end and a tracker. Tests raise events on the tracker, then compare what the
 * back-end received and what the file holds. The file is written through the shared SaveWriter, so
 * a test must flush that before it reads, replaces or removes the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/EventTracker.h"
#include "analytics/TrackingPlatform.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/TextFile.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// A back-end that keeps what it was sent and becomes initialised when the test says so.
class SpyPlatform : public TrackingPlatform {
  public:
    // The defaulted equality compares name and parameters together, so a test can compare a whole
    // list of events, order included, in one expectation.
    struct Sent {
        std::string name;
        TrackingParameters parameters;
        bool operator==(const Sent&) const = default;
    };
    // Makes the base class's initialisation step callable from a test. Events queued until then
    // are passed to LogEvent by this call, as the waiting test shows.
    void Ready() { OnInitializationCompleted(); }
    std::vector<Sent> sent;

  protected:
    // Stores the name and parameters rather than the event itself, so the record stays usable
    // after the event object is gone.
    void LogEvent(const TrackingEvent& eventToTrack) override {
        sent.push_back({eventToTrack.name, eventToTrack.parameters()});
    }
};

// GoogleTest finds this operator through the namespace of Sent and uses it to print readable
// events when an expectation fails.
std::ostream& operator<<(std::ostream& os, const SpyPlatform::Sent& s) {
    os << s.name << " {";
    for (const auto& [k, v] : s.parameters) {
        os << k << ": " << v << ", ";
    }
    return os << "}";
}

// Each launch is a fresh scene over the same data folder, like a new start of the game.
class EventTrackerTest : public testing::Test {
  protected:
    // Both globals must be in place before the first Launch, because a tracker looks for its file
    // as it starts and the name of a set-aside file carries the clock's time.
    void SetUp() override {
        DataFolder::SetRoot(_folder.path());
        WallClock::SetCurrent(&_clock);
    }
    // The order matters: the scene goes first so that its tracker can raise nothing more, pending
    // writes then land while the folder is still the root, and last the globals let go of members
    // that are about to be destroyed.
    void TearDown() override {
        _harness.reset();
        SaveWriter::Shared().Flush();  // before the folder goes
        WallClock::SetCurrent(nullptr);
        DataFolder::SetRoot({});
    }

    // A tracker with one back-end that is ready at once unless told otherwise.
    EventTracker& Launch(bool ready = true) {
        // The old scene must be gone before the new one is built. With the assignment alone, the
        // new harness would be constructed while the old tracker was still the instance in charge.
        _harness.reset();
        _harness = std::make_unique<SceneHarness>();
        SceneObject* analytics = _harness->scene.CreateObject("Analytics");
        spy = analytics->AddComponent<SpyPlatform>();
        if (ready) {
            // Initialising before the tracker is added lets first_app_open, raised as the tracker
            // starts, go straight through instead of waiting in the queue.
            spy->Ready();
        }
        tracker = analytics->AddComponent<EventTracker>(std::vector<TrackingPlatform*>{spy});
        return *tracker;
    }
    // Flushes first, since a write may still be pending in the SaveWriter. A missing file gives a
    // marker text, so a failed comparison shows that there was no file rather than an empty one.
    std::string FileText() const {
        SaveWriter::Shared().Flush();
        return TextFile::Read(EventTracker::serializedFilePath()).value_or("(no file)");
    }
    // Returns bare file names without the folder, so that they can be compared with literals
    // although the temporary path differs from run to run.
    std::vector<std::filesystem::path> SetAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                found.push_back(entry.path().filename());
            }
        }
        return found;
    }

    TempFolder _folder;
    // The fixed time gives set-aside files a predictable suffix: 2026-12-22 21:05:07 becomes
    // 20261222T210507Z.
    ManualWallClock _clock{*DateTime::FromParts(2026, 12, 22, 21, 5, 7)};
    std::unique_ptr<SceneHarness> _harness;
    // Both pointers refer to components owned by the scene of the latest Launch. Another Launch
    // replaces them, so a copy kept from an earlier one dangles.
    SpyPlatform* spy = nullptr;
    EventTracker* tracker = nullptr;
};

using Sent = SpyPlatform::Sent;

TEST_F(EventTrackerTest, AFreshInstallSendsFirstAppOpenOnceAndWritesTheFile) {
    EXPECT_EQ(EventTracker::serializedFilePath(), _folder.path().string() + "/event_tracker.json");
    Launch();
    EXPECT_EQ(EventTracker::instance(), tracker);
    EXPECT_EQ(spy->sent, (std::vector<Sent>{{"first_app_open", {}}}));
    // Compares the whole text, so this pins the member names, their order and the fact that unused
    // flags and empty maps are written too.
    EXPECT_EQ(FileText(),
              R"({"firstOpenTracked":true,"firstTapToUnlockTracked":false,"firstTapToUpgradeTracked":false,)"
              R"("firstReachUnlockMinimumTracked":false,"levelMachinesBecomeUnlockableFirstTime":{},)"
              R"("machinesSpinCounts":{},"machinesOpenCounts":{}})");

    Launch();
    EXPECT_TRUE(spy->sent.empty()) << "the next launch knows it was sent";
    EXPECT_TRUE(tracker->firstOpenTracked());
}

// The names are chosen so that order of first use differs from both sorted and latest-use order:
// Aardvark comes last in the file though it sorts first, and Tap stays ahead of it though it is
// spun later. Tap's count goes from 1 in the first launch to 2 in the second.
TEST_F(EventTrackerTest, CountersGrowAcrossLaunchesAndKeepTheOrderOfFirstUse) {
    Launch().LogSpinSlot("Ball1");
    tracker->LogSpinSlot("Ball1");
    tracker->LogSpinSlot("Tap");
    tracker->LogOpenSlot("Ball1");
    EXPECT_EQ(spy->sent, (std::vector<Sent>{{"first_app_open", {}},
                                            {"slot_spin", {{"Ball1", "1"}}},
                                            {"slot_spin", {{"Ball1", "2"}}},
                                            {"slot_spin", {{"Tap", "1"}}},
                                            {"slot_opening", {{"Ball1", "1"}}}}));

    Launch().LogSpinSlot("Aardvark");
    tracker->LogSpinSlot("Tap");
    tracker->LogFirstTimeEnoughCoinsToSpinSlot("Ball2", 4);
    // For this event the slot name is itself the parameter key and the level is its value, unlike
    // the events that use a slot_name key.
    EXPECT_EQ(spy->sent.back(), (Sent{"first_time_enough_coins_to_spin_slot", {{"Ball2", "4"}}}));
    EXPECT_EQ(
        FileText(),
        R"({"firstOpenTracked":true,"firstTapToUnlockTracked":false,"firstTapToUpgradeTracked":false,)"
        R"("firstReachUnlockMinimumTracked":false,"levelMachinesBecomeUnlockableFirstTime":{"Ball2":4},)"
        R"("machinesSpinCounts":{"Ball1":2,"Tap":2,"Aardvark":1},"machinesOpenCounts":{"Ball1":1}})");
}

TEST_F(EventTrackerTest, EventsThatChangeNothingInTheFileDontReachTheWriter) {
    // Adds up the three outcomes a handed-over text can have, so the sum grows by one for each
    // hand-over whether or not the file changed. The flush comes first so that nothing pending is
    // missed.
    const auto handed = [] {
        SaveWriter::Shared().Flush();
        const SaveWriter::Stats stats = SaveWriter::Shared().stats();
        return stats.written + stats.unchanged + stats.failed;
    };
    Launch().LogSpinSlot("Ball1");
    Launch();  // reads the file back
    const auto before = handed();
    tracker->LogReachedLevel(3);
    tracker->LogCloseSlot("Ball1");
    EXPECT_EQ(handed(), before);
    // The two are the level and the closing. This launch adds no first_app_open, because the one
    // before had recorded it.
    EXPECT_EQ(spy->sent.size(), 2U) << "the events still go out";

    tracker->LogSpinSlot("Ball1");
    EXPECT_EQ(handed(), before + 1);
    EXPECT_NE(FileText().find(R"("machinesSpinCounts":{"Ball1":2})"), std::string::npos) << FileText();
}

// Calls each event twice in one launch and once more in the next. The second call tests the state
// in memory, the third the state read back from the file.
TEST_F(EventTrackerTest, OnceOnlyEventsGoOutOnceEvenAcrossLaunches) {
    struct Case {
        std::function<void(EventTracker&, const std::string&)> log;
        Sent first;
    };
    const std::vector<Case> cases = {
        {[](EventTracker& t, const std::string&) { t.TrackFirstReachUnlockMinimum(); },
         {"first_reach_unlock_minimum", {}}},
        {[](EventTracker& t, const std::string& s) { t.LogFirstTapToUnlock(s); },
         {"first_tap_to_unlock", {{"slot_name", "Ball1"}}}},
        {[](EventTracker& t, const std::string& s) { t.LogFirstTapToUpgrade(s); },
         {"first_tap_to_upgradek", {{"slot_name", "Ball1"}}}},
        {[](EventTracker& t, const std::string& s) { t.LogFirstTimeEnoughCoinsToSpinSlot(s, 3); },
         {"first_time_enough_coins_to_spin_slot", {{"Ball1", "3"}}}},
    };
    for (const Case& c : cases) {
        SaveWriter::Shared().Flush();  // the tracker's own writes land before the test changes the file
        // Removing the file makes each case a fresh install, which is why first_app_open is
        // expected again in front of the case's own event.
        std::filesystem::remove(EventTracker::serializedFilePath());
        Launch();
        c.log(*tracker, "Ball1");
        c.log(*tracker, "Ball1");
        EXPECT_EQ(spy->sent, (std::vector<Sent>{{"first_app_open", {}}, c.first}));
        Launch();
        c.log(*tracker, "Ball1");
        EXPECT_TRUE(spy->sent.empty()) << c.first.name;
    }
    // Relies on the coins case being last in the list: the tracker still running here has read
    // level 3 from that case's file. The later call with 9 must leave the 3 in place.
    EXPECT_EQ(tracker->levelMachinesBecomeUnlockableFirstTime().at("Ball1"), 3);
    tracker->LogFirstTimeEnoughCoinsToSpinSlot("Ball1", 9);
    EXPECT_EQ(tracker->levelMachinesBecomeUnlockableFirstTime().at("Ball1"), 3)
        << "the level of the first time";
}

TEST_F(EventTrackerTest, EveryCallEventsCarryTheirNamesAndParameters) {
    struct Case {
        std::function<void(EventTracker&)> log;
        Sent sent;
    };
    const std::vector<Case> cases = {
        {[](EventTracker& t) { t.LogCloseSlot("Ball3"); }, {"slot_close", {{"slot_name", "Ball3"}}}},
        {[](EventTracker& t) { t.LogIdlePopupShow(); }, {"idle_popup_show", {}}},
        {[](EventTracker& t) { t.LogUserClickedCollect(); }, {"user_clicked_collect", {}}},
        {[](EventTracker& t) { t.LogUserClickedX2Collect(); }, {"user_clicked_collectX2", {}}},
        {[](EventTracker& t) { t.LogBoosterClicked("income"); },
         {"user_clicked_booster", {{"booster_type", "income"}}}},
        {[](EventTracker& t) { t.LogFreeSpinVideoWatched(); }, {"free_spin_video_watched", {}}},
        {[](EventTracker& t) { t.LogTabOpened("TabBalls"); },
         {"user_clicked_tab", {{"tab_name", "TabBalls"}}}},
        {[](EventTracker& t) { t.LogReachedLevel(12); }, {"user_reached_level", {{"level_number", "12"}}}},
        {[](EventTracker& t) { t.LogUserLeftApp(); }, {"user_left_app", {}}},
    };
    Launch();
    for (const Case& c : cases) {
        // Drops first_app_open in the first round and the previous case's events in later ones, so
        // that just the two calls below are compared.
        spy->sent.clear();
        c.log(*tracker);
        c.log(*tracker);
        EXPECT_EQ(spy->sent, (std::vector<Sent>{c.sent, c.sent}));
    }
}

TEST_F(EventTrackerTest, EventsWaitInOrderUntilTheBackEndIsInitialised) {
    LogCapture log;
    Launch(/*ready=*/false);
    tracker->LogReachedLevel(1);
    tracker->LogSpinSlot("Ball1");
    EXPECT_TRUE(spy->sent.empty());
    // The three are first_app_open, raised at launch, and the two events above. Each has also
    // logged one line saying that the platform is not initialized.
    EXPECT_EQ(spy->eventsWaitingForInitialization().size(), 3u);
    EXPECT_EQ(log.Count("SpyPlatform not initialized"), 3);
    EXPECT_NE(FileText().find(R"("machinesSpinCounts":{"Ball1":1})"), std::string::npos)
        << "the file doesn't wait for the back-end";

    spy->Ready();
    EXPECT_EQ(spy->sent, (std::vector<Sent>{{"first_app_open", {}},
                                            {"user_reached_level", {{"level_number", "1"}}},
                                            {"slot_spin", {{"Ball1", "1"}}}}));
    EXPECT_TRUE(spy->eventsWaitingForInitialization().empty());
    tracker->LogUserLeftApp();
    EXPECT_EQ(spy->sent.size(), 4u);
    // Three queued events and one direct one make four lines, so a queued event is logged once and
    // not again when it leaves the queue.
    EXPECT_EQ(log.Count("Logging Event..."), 4);
}

TEST_F(EventTrackerTest, WithoutBackEndsTheFileIsStillKept) {
    // Uses its own scene instead of Launch, so the tracker gets no list of back-ends at all. The
    // scene ends with the test body, before TearDown flushes.
    SceneHarness h;
    auto* alone = h.scene.CreateObject("Analytics")->AddComponent<EventTracker>();
    alone->LogSpinSlot("Ball1");
    EXPECT_NE(FileText().find(R"("firstOpenTracked":true)"), std::string::npos);
    EXPECT_NE(FileText().find(R"("machinesSpinCounts":{"Ball1":1})"), std::string::npos);
}

TEST_F(EventTrackerTest, ALaterTrackerDestroysItselfAndLeavesTheFirstInCharge) {
    Launch();
    SceneObject* later = _harness->scene.CreateObject("Analytics (later scene)");
    auto* laterSpy = later->AddComponent<SpyPlatform>();
    laterSpy->Ready();
    later->AddComponent<EventTracker>(std::vector<TrackingPlatform*>{laterSpy});
    // The reference is taken before the step because the object is destroyed during it, after
    // which the plain pointers to it and its components must not be used.
    const auto laterObject = later->ref();
    _harness->Step();
    EXPECT_FALSE(laterObject.alive());
    EXPECT_EQ(EventTracker::instance(), tracker);
    EXPECT_TRUE(tracker->sceneObject().keptAcrossScenes());
    // The one event is the first tracker's own first_app_open, so the second tracker added nothing
    // to this back-end.
    EXPECT_EQ(spy->sent.size(), 1u);
}

TEST_F(EventTrackerTest, AFileThatCantBeReadIsSetAsideAndTheDefaultsStay) {
    // The texts are a cut-off object, an array at the root, a flag of the wrong type, a fractional
    // count and an empty file. The fourth holds a valid true flag before the bad count, yet
    // first_app_open is still raised, so a damaged file is rejected whole and not member by
    // member.
    const char* damaged[] = {"{\"firstOpenTracked\":tru", "[]", R"({"firstOpenTracked":"yes"})",
                             R"({"firstOpenTracked":true,"machinesSpinCounts":{"Ball1":2.5}})", ""};
    for (const char* text : damaged) {
        // The fixed clock gives each round the same set-aside name, so the file from the round
        // before must go or the check below could pass on it.
        for (const auto& aside : SetAside()) {
            std::filesystem::remove(_folder.path() / aside);
        }
        SaveWriter::Shared().Flush();  // the tracker's own writes land before the test changes the file
        ASSERT_TRUE(TextFile::WriteAtomic(EventTracker::serializedFilePath(), text));
        LogCapture log;
        Launch();
        EXPECT_EQ(SetAside(),
                  (std::vector<std::filesystem::path>{"event_tracker.json.damaged-20261222T210507Z"}))
            << text;
        EXPECT_EQ(log.Count("event_tracker.json is damaged"), 1) << text;
        EXPECT_EQ(spy->sent, (std::vector<Sent>{{"first_app_open", {}}})) << "raised again: " << text;
        EXPECT_TRUE(tracker->machinesSpinCounts().empty());
    }
}

// A null map counts as empty, so the first spin gives 1, and the unknown member is ignored. The
// true flag is still honoured, which is why no first_app_open is sent.
TEST_F(EventTrackerTest, MissingAndNullMembersKeepTheirDefaults) {
    SaveWriter::Shared().Flush();  // the tracker's own writes land before the test changes the file
    ASSERT_TRUE(TextFile::WriteAtomic(EventTracker::serializedFilePath(),
                                      R"({"firstOpenTracked":true,"machinesSpinCounts":null,"extra":[1]})"));
    Launch().LogSpinSlot("Ball1");
    EXPECT_EQ(spy->sent, (std::vector<Sent>{{"slot_spin", {{"Ball1", "1"}}}}));
    EXPECT_TRUE(SetAside().empty());
}

}  // namespace
}  // namespace orb::test
