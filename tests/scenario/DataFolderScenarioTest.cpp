/*
 * Runs the game as a process of its own on a temporary data folder and judges it from outside, by
 * its exit status, log and summary. Each test waits for the log line that says the game has
 * started before it interferes with a second game, a signal or a full disk. The process is then
 * given a limited time to end, so a hang fails the test instead of blocking it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/storage/TempFolder.h"
#include "scenario/GameProcess.h"

namespace orb::test {
namespace {

using namespace std::chrono_literals;

class DataFolderScenario : public testing::Test {
  protected:
    // Tests that stop the game themselves pass 100000 seconds, which is 3,000,000 frames at this
    // rate. The order matters: the full disk test replaces the folder by its index, 6.
    std::vector<std::string> Args(const char* seconds) const {
        return {"--headless",
                "--fps",
                "30",
                "--seconds",
                seconds,
                "--data-dir",
                _folder.path().string(),
                "--device-id",
                "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60"};
    }
    static bool Started(const std::string& err) { return err.find("Orbsmash started") != std::string::npos; }

    TempFolder _folder;
};

TEST_F(DataFolderScenario, ASecondGameOnTheSameFolderIsKeptOutWithAClearMessage) {
    GameProcess first(Args("100000"));
    // Starting the second game only after this line settles which of the two is refused.
    ASSERT_TRUE(first.WatchUntil(GameProcess::Clock::now() + 30s, Started));
    GameProcess second(Args("1"));
    const GameProcess::Outcome refused = second.Wait(GameProcess::Clock::now() + 30s);
    EXPECT_TRUE(refused.exited);
    // A status of its own: an orderly stop gives 0 and a run that could not save gives 4.
    EXPECT_EQ(refused.status, 5);
    EXPECT_NE(refused.err.find("another Orbsmash is already running on"), std::string::npos) << refused.err;
    first.Kill();
}

TEST_F(DataFolderScenario, SighupQuitsInOrderLikeSigterm) {
    GameProcess game(Args("100000"));
    ASSERT_TRUE(game.WatchUntil(GameProcess::Clock::now() + 30s, Started));
    // Unhandled, SIGHUP would end the process without an exit status, so a normal exit with 0
    // shows that the game caught it.
    game.Signal(SIGHUP);
    const GameProcess::Outcome outcome = game.Wait(GameProcess::Clock::now() + 30s);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.err.find("Orbsmash stopped in order: SIGHUP"), std::string::npos) << outcome.err;
}

// The disk fills up while the game plays: it keeps playing, says once that it is not saving, reports it in
// its summary and ends with a status that isn't 0.
TEST_F(DataFolderScenario, AFullDiskIsVisibleInTheLogTheSummaryAndTheExitStatus) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    const std::filesystem::path disk = _folder.path() / "small-disk";
    std::filesystem::create_directories(disk);
    // Even root may be refused a mount, in a container for example, so this skips the test too.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0) {
        GTEST_SKIP() << "can't mount a tmpfs here: " << std::strerror(errno);
    }
    // Unmounts on every way out of the test, a failed assertion included, and before the temporary
    // folder is removed. The detach flag lets it work while files there are still open.
    struct Unmount {
        std::filesystem::path path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};

    std::vector<std::string> args = Args("100000");
    args[6] = disk.string();
    args.insert(args.end(), {"--autoplay", "--summary"});
    GameProcess game(args);
    ASSERT_TRUE(game.WatchUntil(GameProcess::Clock::now() + 30s, Started));
    {
        // Writes until the disk takes no more. This comes after the start, so the game meets the
        // full disk in the middle of play.
        std::ofstream filler(disk / "filler", std::ios::binary);
        while (filler.put('x')) {
        }
    }
    // The result is not checked here, because the count below fails if the message never came.
    game.WatchUntil(GameProcess::Clock::now() + 10s,
                    [](const std::string& err) { return err.find("not saving") != std::string::npos; });
    game.Signal(SIGTERM);
    const GameProcess::Outcome outcome = game.Wait(GameProcess::Clock::now() + 30s);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 4);
    std::size_t lines = 0;
    // Counts each occurrence in the whole log, since a message repeated at every failed save would
    // be wrong too.
    for (std::size_t at = outcome.err.find("not saving"); at != std::string::npos;
         at = outcome.err.find("not saving", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1U) << outcome.err.substr(0, 4000);
    // Parsing empty text would throw, so the test stops here first.
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_FALSE(nlohmann::json::parse(outcome.out).at("saving_ok").get<bool>());
}

}  // namespace
}  // namespace orb::test
