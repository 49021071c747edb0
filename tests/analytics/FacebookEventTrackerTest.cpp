#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analytics/EventTracker.h"
#include "analytics/FacebookEventTracker.h"
#include "platform/device/WallClock.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/SocialSdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TempFolder.h"
#include "support/LoggedEvents.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

class FacebookEventTrackerTest : public testing::Test {
  protected:
    void SetUp() override {
        DataFolder::SetRoot(_folder.path());
        WallClock::SetCurrent(&_clock);
        SocialSdk::SetCurrent(&_sdk);
    }
    void TearDown() override {
        SaveWriter::Shared().Flush();  // before the folder goes
        SocialSdk::SetCurrent(nullptr);
        WallClock::SetCurrent(nullptr);
        DataFolder::SetRoot({});
    }
    // Splits the logged text into one string for each event, so a test can check count, order and
    // content in one comparison. No text gives an empty list.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(LoggedEvents());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    TempFolder _folder;
    ManualWallClock _clock{*DateTime::FromParts(2026, 12, 22, 21, 5, 7)};
    LocalSocialSdk _sdk;
};

TEST_F(FacebookEventTrackerTest, EventsRaisedBeforeTheSdkIsReadyReachItInOrderOnceItIs) {
    SceneHarness h;
    SceneObject* analytics = h.scene.CreateObject("Analytics");
    auto* facebook = analytics->AddComponent<FacebookEventTracker>();
    auto* tracker = analytics->AddComponent<EventTracker>(std::vector<TrackingPlatform*>{facebook});
    tracker->LogSpinSlot("Ball1");
    // One step isn't enough to finish the SDK's start, so the event raised after it still joins
    // the queue, which then holds three with first_app_open.
    h.Step();
    tracker->LogReachedLevel(2);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(facebook->eventsWaitingForInitialization().size(), 3u);

    // A result above 1 shows that the start really took several steps. Were it immediate, the
    // queue would not have been tested.
    ASSERT_GT(h.StepUntil([&] { return facebook->isInitialized(); }), 1);
    tracker->LogUserLeftApp();
    // The first three lines come from the queue and the last was raised after initialisation. All
    // carry the same time because the manual clock isn't moved.
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"({"time":"2026-12-22T21:05:07Z","name":"first_app_open","valueToSum":0.0,"parameters":{}})",
            R"({"time":"2026-12-22T21:05:07Z","name":"slot_spin","valueToSum":0.0,"parameters":{"Ball1":"1"}})",
            R"({"time":"2026-12-22T21:05:07Z","name":"user_reached_level","valueToSum":0.0,"parameters":{"level_number":"2"}})",
            R"({"time":"2026-12-22T21:05:07Z","name":"user_left_app","valueToSum":0.0,"parameters":{}})"}));
    EXPECT_EQ(FacebookEventTracker::instance(), facebook);

    // A second back-end destroys itself by the next step and the first stays the instance. Its
    // reference is taken beforehand, as the pointer dangles afterwards.
    auto* later = h.scene.CreateObject("Facebook (later scene)")->AddComponent<FacebookEventTracker>();
    const auto laterObject = later->sceneObject().ref();
    h.Step();
    EXPECT_FALSE(laterObject.alive());
    EXPECT_EQ(FacebookEventTracker::instance(), facebook);
}

}  // namespace
}  // namespace orb::test
