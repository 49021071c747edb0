/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * two output streams and the files it leaves. One test plays the same seed twice and compares the
 * results, a parameterised one passes bad flags, and the last takes screenshots twice in the same
 * folder. Temporary folders hold the saves and output of the runs that play or take pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/TempFolder.h"
#include "scenario/GameProcess.h"

namespace orb::test {
namespace {

using namespace std::chrono_literals;

// The deadline is 60 s of real time from the launch, while --seconds counts game time. The 61 game
// seconds asked for below therefore have to play faster than real time.
GameProcess::Outcome RunGame(const std::vector<std::string>& args) {
    GameProcess game(args);
    return game.Wait(GameProcess::Clock::now() + 60s);
}

// A file that can't be opened gives an empty string and no error, so callers have to check the
// content themselves.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameBinary, TheSummaryIsTheOnlyLineOnStdoutAndTheSameSeedPlaysTheSameGame) {
    TempFolder folder;
    std::vector<nlohmann::ordered_json> summaries;
    std::vector<std::string> timelines;
    // Each run has its own data folder, so the second can't start from the first one's saves.
    // Seed, device id and length are the same for both.
    for (const char* run : {"a", "b"}) {
        const std::filesystem::path timeline = folder.path() / (std::string(run) + ".csv");
        const GameProcess::Outcome outcome =
            RunGame({"--headless", "--autoplay", "--summary", "--seed", "5", "--seconds", "61", "--data-dir",
                     (folder.path() / run).string(), "--device-id", "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60",
                     "--timeline", timeline.string()});
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
        ASSERT_FALSE(outcome.out.empty());
        // The first newline must also be the last character: "{}\n" has size 3 and its newline at
        // index 2. Output without a newline fails as well.
        EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1) << "one line:\n" << outcome.out;
        summaries.push_back(nlohmann::ordered_json::parse(outcome.out));
        timelines.push_back(ReadText(timeline));
    }

    std::vector<std::string> keys;
    for (const auto& [key, value] : summaries[0].items()) {
        keys.push_back(key);
    }
    // The ordered JSON type keeps the keys as printed, so this list fixes their order as well as
    // their names. A new summary field has to be added here in its place.
    const std::vector<std::string> expected{"level",
                                            "credits",
                                            "income",
                                            "gems",
                                            "dps_total",
                                            "multiplier",
                                            "balls_unlocked",
                                            "spins",
                                            "taps",
                                            "game_seconds",
                                            "wall_seconds",
                                            "frames",
                                            "tap_level",
                                            "ball_levels",
                                            "saving_ok",
                                            "interstitials_shown",
                                            "rewarded_watched"};
    EXPECT_EQ(keys, expected);
    EXPECT_GE(summaries[0]["game_seconds"].get<double>(), 61.0);
    EXPECT_GT(summaries[0]["taps"].get<int>(), 60);
    EXPECT_GT(summaries[0]["spins"].get<int>(), 0);
    EXPECT_GT(summaries[0]["wall_seconds"].get<double>(), 0.0);
    // Real running time differs from run to run, so it is taken out of both summaries before they
    // are compared.
    for (auto& summary : summaries) {
        summary.erase("wall_seconds");
    }
    EXPECT_EQ(summaries[0], summaries[1]);

    // Two missing files would also compare equal, as both read as empty. The row checks below rule
    // that out.
    EXPECT_EQ(timelines[0], timelines[1]);
    std::istringstream rows(timelines[0]);
    std::string header;
    std::string first;
    std::string second;
    std::string none;
    std::getline(rows, header);
    std::getline(rows, first);
    std::getline(rows, second);
    EXPECT_EQ(header, "game_seconds,level,credits,income,dps_total,balls_unlocked");
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(first.rfind("0,", 0), 0u) << first;
    EXPECT_EQ(second.rfind("60,", 0), 0u) << second;
    // 61 game seconds give rows at 0 and 60; the next would be due at 120, so a third read has to
    // fail.
    EXPECT_FALSE(std::getline(rows, none)) << "a row a minute";
}

struct BadFlag {
    std::string name;
    std::vector<std::string> args;
    // Text that must appear in the error output, here the flag at fault.
    std::string named;
};

// Test names and failures show the case by its name.
void PrintTo(const BadFlag& c, std::ostream* out) {
    *out << c.name;
}

class GameBinaryBadFlag : public testing::TestWithParam<BadFlag> {};

TEST_P(GameBinaryBadFlag, StopsWithStatusTwoBeforeAnyPlay) {
    const BadFlag& flag = GetParam();
    // These flags are the ones the successful run uses, so the refusal comes from what is
    // appended. Asking for the summary also makes the empty stdout below mean something.
    std::vector<std::string> args{"--headless", "--autoplay", "--summary"};
    args.insert(args.end(), flag.args.begin(), flag.args.end());
    const GameProcess::Outcome outcome = RunGame(args);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(flag.named), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Flags, GameBinaryBadFlag,
                         testing::Values(BadFlag{"NegativeSeconds", {"--seconds", "-1"}, "--seconds"},
                                         BadFlag{"ZeroFps", {"--fps", "0"}, "--fps"},
                                         BadFlag{"UnwritableTimeline",
                                                 {"--timeline", "/nonexistent-folder/timeline.csv"},
                                                 "--timeline"}),
                         [](const testing::TestParamInfo<BadFlag>& info) { return info.param.name; });

TEST(GameBinary, ScreenshotsWritesOneSetHeadlessAndQuitsAndTheNextRunTakesTheNextNumber) {
    TempFolder folder;
    // Both runs share the folder, so the second finds the first one's pictures and must add 1.png
    // beside 0.png.
    for (int run = 0; run < 2; ++run) {
        GameProcess game({"--screenshots", "--data-dir", (folder.path() / "data").string(), "--device-id",
                          "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60"},
                         folder.path().string());
        const GameProcess::Outcome outcome = game.Wait(GameProcess::Clock::now() + 60s);
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
        // No --headless is passed here, so the screenshot mode has to choose it by itself.
        EXPECT_NE(outcome.err.find("Orbsmash started: headless"), std::string::npos);
    }
    // Six sizes with two pictures each make twelve files. Only their presence is checked, not what
    // they show.
    for (const char* size : {"3.5", "4", "4.7", "5.5", "ipad", "ipadPRO"}) {
        for (const char* name : {"0.png", "1.png"}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "listing" / size / name))
                << size << "/" << name;
        }
    }
}

}  // namespace
}  // namespace orb::test
