/*
 * Checks that a local social SDK answers its callers on a later frame and writes app events as
 * JSON lines in the data folder. The harness steps frames by hand, so a delay in seconds becomes
 * an exact number of steps. Events go from the SDK to the shared SaveWriter, which has to be
 * flushed before the file is read. The event tests also replace the process-wide data folder root,
 * and two of them the wall clock; both are put back at the end for the tests that follow.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/device/WallClock.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/TextFile.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// 0.11 s is 6.6 frames of 1/60 s, so the seventh frame is the first to end past the delay. The ten
// extra steps afterwards would catch a callback that is kept and run again.
TEST(LocalSocialSdk, ReportsReadyOnALaterFrameAfterItsDelay) {
    SceneHarness h;  // 60 frames a second
    LocalSocialSdk sdk;
    sdk.setInitDelay(0.11f);
    int ready = 0;
    sdk.Init([&] { ++ready; });
    EXPECT_EQ(ready, 0) << "never inside Init";
    EXPECT_EQ(h.StepUntil([&] { return ready > 0; }), 7) << "0.11 s at 1/60 s a frame";
    EXPECT_TRUE(sdk.isInitialized());
    h.Step(10);
    EXPECT_EQ(ready, 1) << "once";

    // A second Init gets its own callback but doesn't wait out the delay again.
    sdk.Init([&] { ++ready; });
    EXPECT_EQ(ready, 1);
    h.Step();
    EXPECT_EQ(ready, 2) << "already ready: the next frame";
}

TEST(LocalSocialSdk, WithADelayOfZeroTheCallbackStillWaitsForTheNextFrame) {
    SceneHarness h;
    LocalSocialSdk sdk;
    sdk.setInitDelay(0.0f);
    h.Step();
    bool ready = false;
    sdk.Init([&] { ready = true; });
    // A caller can finish its own set-up after Init returns, even when there is nothing to wait
    // for.
    EXPECT_FALSE(ready);
    h.Step();
    EXPECT_TRUE(ready);

    // An infinite delay holds the SDK in its state before readiness; a hundred frames are enough
    // to show that the callback stays away.
    LocalSocialSdk never;
    never.setInitDelay(std::numeric_limits<float>::infinity());
    never.Init([] { FAIL() << "an infinite delay never gets ready"; });
    h.Step(100);
    EXPECT_FALSE(never.isInitialized());
}

TEST(LocalSocialSdk, AppendsEachAppEventAsOneJsonLine) {
    TempFolder folder;
    DataFolder::SetRoot(folder.path() / "not yet there");
    ManualWallClock clock(*DateTime::FromParts(2027, 1, 2, 3, 4, 5));
    // The global pointer refers to a local clock, so it has to be cleared before the test returns.
    WallClock::SetCurrent(&clock);
    LocalSocialSdk sdk;
    // Parameters come out sorted by key, not in the order given: item, count, vip here is count,
    // item, vip in the file.
    sdk.LogAppEvent("purchase", 2.5,
                    {{"item", std::string("gems \"x10\"")}, {"count", int64_t{3}}, {"vip", true}});
    sdk.LogAppEvent("open", std::nullopt, {});
    // Control characters are escaped while the UTF-8 bytes pass through as they are. A sum of 0.0
    // is written as a number, unlike the null of an event without one.
    sdk.LogAppEvent("tab\t", 0.0, {{"who", std::string("Zo\xc3\xab\n")}, {"ratio", 0.25}});
    SaveWriter::Shared().Flush();
    EXPECT_EQ(TextFile::Read(LocalSocialSdk::EventsFilePath()).value_or("(no file)"),
              "{\"time\":\"2027-01-02T03:04:05Z\",\"name\":\"purchase\",\"valueToSum\":2.5,"
              "\"parameters\":{\"count\":3,\"item\":\"gems \\\"x10\\\"\",\"vip\":true}}\n"
              "{\"time\":\"2027-01-02T03:04:05Z\",\"name\":\"open\",\"valueToSum\":null,\"parameters\":{}}\n"
              "{\"time\":\"2027-01-02T03:04:05Z\",\"name\":\"tab\\t\",\"valueToSum\":0.0,"
              "\"parameters\":{\"ratio\":0.25,\"who\":\"Zo\xc3\xab\\n\"}}\n");
    WallClock::SetCurrent(nullptr);
    DataFolder::SetRoot({});
}

TEST(LocalSocialSdk, StampsAnEventWithEveryFieldAtItsWidth) {
    TempFolder folder;
    DataFolder::SetRoot(folder.path());
    // A year below 1000 shows the zero padding: 987 has to come out as 0987.
    ManualWallClock clock(*DateTime::FromParts(987, 11, 30, 23, 59, 58));
    WallClock::SetCurrent(&clock);
    LocalSocialSdk sdk;
    sdk.LogAppEvent("late", std::nullopt, {});
    SaveWriter::Shared().Flush();
    EXPECT_EQ(
        TextFile::Read(LocalSocialSdk::EventsFilePath()).value_or("(no file)"),
        "{\"time\":\"0987-11-30T23:59:58Z\",\"name\":\"late\",\"valueToSum\":null,\"parameters\":{}}\n");
    WallClock::SetCurrent(nullptr);
    DataFolder::SetRoot({});
}

TEST(LocalSocialSdk, TheEventFileStaysInTheDataFolderAndStaysSmall) {
    TempFolder folder;
    DataFolder::SetRoot(folder.path() / "data");
    // Made by hand, because the link below is put into it before the SDK writes anything.
    std::filesystem::create_directories(folder.path() / "data");
    const std::filesystem::path outside = folder.path() / "system-file";
    { std::ofstream(outside) << "not the game's"; }
    LocalSocialSdk sdk;

    // A link at the event file's name is never followed.
    std::filesystem::create_symlink(outside, LocalSocialSdk::EventsFilePath());
    sdk.LogAppEvent("open", std::nullopt, {});
    SaveWriter::Shared().Flush();
    EXPECT_EQ(TextFile::Read(outside), "not the game's");

    // Past its cap the file is rotated, keeping one older file.
    std::filesystem::remove(LocalSocialSdk::EventsFilePath());
    const std::string big(1000, 'x');
    // Each line is longer than its 1000-byte pad, and the ten extra ones outweigh the rounding of
    // the division, so more than twice the cap is written. Two files within the cap can't hold
    // that, so the oldest lines have to go.
    for (int i = 0; i < 2 * LocalSocialSdk::kEventsFileCap / 1000 + 10; ++i) {
        sdk.LogAppEvent("tick", std::nullopt, {{"pad", big}});
    }
    SaveWriter::Shared().Flush();
    EXPECT_LE(std::filesystem::file_size(LocalSocialSdk::EventsFilePath()), LocalSocialSdk::kEventsFileCap);
    std::filesystem::path older = LocalSocialSdk::EventsFilePath();
    older += ".1";
    EXPECT_LE(std::filesystem::file_size(older), LocalSocialSdk::kEventsFileCap);
    DataFolder::SetRoot({});
}

}  // namespace
}  // namespace orb::test

namespace orb::test {
namespace {

// 0.06 s is 3.6 frames, so the answer comes on the fourth. Init is never called here: a login
// works without it and leaves the SDK uninitialised.
TEST(LocalSocialSdk, AnswersALoginOnALaterFrameAsItsKnobSaysWithoutBecomingReady) {
    SceneHarness h;
    LocalSocialSdk sdk;
    sdk.setLoginDelay(0.06f);
    std::vector<SocialLoginResult> results;
    auto keep = [&](const SocialLoginResult& result) { results.push_back(result); };
    sdk.LogInWithReadPermissions({"public_profile", "email"}, keep);
    EXPECT_TRUE(results.empty()) << "never inside the call";
    EXPECT_EQ(sdk.lastPermissions(), (std::vector<std::string>{"public_profile", "email"}));
    ASSERT_EQ(h.StepUntil([&] { return !results.empty(); }), 4) << "0.06 s at 1/60 s a frame";
    EXPECT_FALSE(results[0].accessToken.empty());
    EXPECT_FALSE(sdk.isInitialized()) << "a login's answer doesn't stand for the initialisation";

    sdk.setLoginOutcome(LocalSocialSdk::LoginOutcome::Cancel);
    sdk.LogInWithReadPermissions({"public_profile"}, keep);
    // The outcome is switched while the cancelled login still waits for its answer. That answer
    // stays a cancel, so the outcome is fixed when the login is asked for, not when it is
    // answered.
    sdk.setLoginOutcome(LocalSocialSdk::LoginOutcome::Fail);
    sdk.LogInWithReadPermissions({"public_profile"}, keep);
    ASSERT_GT(h.StepUntil([&] { return results.size() == 3; }), 0);
    EXPECT_TRUE(results[1].accessToken.empty());
    EXPECT_TRUE(results[1].cancelled);
    EXPECT_TRUE(results[2].accessToken.empty());
    EXPECT_FALSE(results[2].error.empty());
}

}  // namespace
}  // namespace orb::test
