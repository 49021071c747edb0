/*
 * Plays seeded, automatic games and compares the JSON summaries they write. One test sets a run of
 * the launched binary against two runs inside this process, the other sets two runs begun at
 * different points of a second against each other. Each run gets a data folder of its own and
 * shares the device id, so saved data cannot pass from one to the next. The console log is a
 * process-wide switch that both tests turn off around their in-process runs and back on
 * afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/storage/TempFolder.h"
#include "scenario/GameProcess.h"
#include "tools/HeadlessPlay.h"

namespace orb::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDeviceId = "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60";

// The time a run took differs on every run, so it is removed before comparing. An ordered_json
// compares its keys in order, so equal summaries also list their fields in the same sequence.
nlohmann::ordered_json WithoutWallTime(const std::string& line) {
    nlohmann::ordered_json summary = nlohmann::ordered_json::parse(line);
    summary.erase("wall_seconds");
    return summary;
}

// The benchmark measures play through HeadlessPlay: it must be the game the binary plays, and a second run in
// the same process must not inherit anything from the first (touches, stores, pools, content).
TEST(HeadlessPlay, PlaysTheSameGameAsTheBinaryRunAfterRun) {
    TempFolder folder;
    GameProcess binary({"--headless", "--autoplay", "--summary", "--seed", "5", "--seconds", "61",
                        "--data-dir", (folder.path() / "binary").string(), "--device-id", kDeviceId});
    // The deadline is 60 real seconds for 61 seconds of play, so the binary has to play faster
    // than the clock.
    const GameProcess::Outcome outcome = binary.Wait(GameProcess::Clock::now() + 60s);
    ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;

    std::vector<std::string> inProcess;
    // The loop uses EXPECT, which carries on after a failure; an ASSERT would return before the
    // console is switched back on.
    Log::SetConsoleEnabled(false);
    for (const char* run : {"first", "second"}) {
        AppOptions options;
        options.autoplay = true;
        options.summary = true;
        options.seed = 5;
        options.seconds = 61.0;
        // With separate folders, the second run can differ from the first only through what stayed
        // in the process's memory.
        options.dataDir = folder.path() / run;
        options.deviceId = kDeviceId;
        std::ostringstream summary;
        EXPECT_EQ(HeadlessPlay::Run(options, summary), 0);
        inProcess.push_back(summary.str());
    }
    Log::SetConsoleEnabled(true);

    const nlohmann::ordered_json expected = WithoutWallTime(outcome.out);
    EXPECT_GT(expected["spins"].get<int>(), 0) << "a run long enough to buy something";
    EXPECT_EQ(WithoutWallTime(inProcess[0]), expected);
    EXPECT_EQ(WithoutWallTime(inProcess[1]), expected);
}

// Wall-clock seconds since launch pace the adverts; a seeded run must not depend on where in a second it was
// started.
TEST(HeadlessPlay, ASeedPlaysTheSameGameWhereverInASecondItStarts) {
    TempFolder folder;
    std::vector<nlohmann::ordered_json> summaries;
    Log::SetConsoleEnabled(false);
    for (const double offset : {0.05, 0.95}) {
        // The remainder is how far the current second has run, in ticks.
        const int64_t intoSecond = WallClock::UtcNow().ticks() % DateTime::kTicksPerSecond;
        const double wait = offset - static_cast<double>(intoSecond) / DateTime::kTicksPerSecond;
        // A target already passed in this second is awaited in the next: at 0.30 into the second,
        // the offset 0.05 gives -0.25 and so a sleep of 0.75 s, while 0.95 gives 0.65 s.
        std::this_thread::sleep_for(std::chrono::duration<double>(wait < 0 ? wait + 1 : wait));
        AppOptions options;
        options.autoplay = true;
        options.summary = true;
        options.seed = 1;
        options.seconds = 600.0;
        // The size is 0 for the first run and 1 for the second, which names two different folders.
        options.dataDir = folder.path() / std::to_string(summaries.size());
        options.deviceId = kDeviceId;
        std::ostringstream summary;
        EXPECT_EQ(HeadlessPlay::Run(options, summary), 0);
        summaries.push_back(WithoutWallTime(summary.str()));
    }
    Log::SetConsoleEnabled(true);
    EXPECT_GT(summaries[0]["interstitials_shown"].get<int>(), 0) << "a run long enough to show adverts";
    EXPECT_EQ(summaries[0], summaries[1]);
}

}  // namespace
}  // namespace orb::test
