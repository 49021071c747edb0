#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "field/GameFieldController.h"
#include "platform/storage/TempFolder.h"
#include "scenario/GameProcess.h"

namespace orb::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDevice = "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60";

// What the game had reached, as its summary reports it.
struct Progress {
    int level = 0;
    double credits = 0.0;
    double income = 0.0;
    std::map<std::string, int> levels;  // every ball type, and "touch" for the tap

    double wealth() const { return credits + income; }
};

Progress FromSummary(const std::string& out) {
    Progress progress;
    const nlohmann::json json = nlohmann::json::parse(out);
    progress.level = json.at("level").get<int>();
    progress.credits = json.at("credits").get<double>();
    progress.income = json.at("income").get<double>();
    for (const auto& [name, level] : json.at("ball_levels").items()) {
        progress.levels[name] = level.get<int>();
    }
    progress.levels["touch"] = json.at("tap_level").get<int>();
    return progress;
}

// The least a killed run must have left on disk, read from the lines its player logged before each action:
// every level it logged had been stored, every buy's level before the buy had been stored, and of its money
// only the last action and what the income save had not caught yet may be missing.
struct Committed {
    int level = 0;
    std::map<std::string, int> levels;
    int actions = 0;
    // The standing logged before the last action.
    double credits = 0.0;
    double income = 0.0;
    double earnedLast3s = 0.0;
    // The last action's purchase, if it was one: what it bought (at which level) and for how much.
    std::string bought;
    int boughtLevel = 0;
    double price = 0.0;
};

Committed FromPlayerLog(const std::string& err) {
    static const std::regex line(
        R"(Autoplayer at ([0-9.]+) s: level (\d+), credits ([^,]+), income ([^,]+), last 3 s earned ([^;]+); )"
        R"((collects|buys (.+) \(level (\d+)\) for (\S+)))");
    Committed committed;
    std::istringstream lines(err);
    std::string text;
    std::smatch match;
    while (std::getline(lines, text)) {
        if (!std::regex_search(text, match, line)) {
            continue;
        }
        ++committed.actions;
        committed.level = std::max(committed.level, std::stoi(match[2]));
        committed.credits = std::stod(match[3]);
        committed.income = std::stod(match[4]);
        committed.earnedLast3s = std::stod(match[5]);
        committed.bought = match[7].matched ? match[7].str() : "";
        committed.boughtLevel = match[7].matched ? std::stoi(match[8]) : 0;
        committed.price = match[7].matched ? std::stod(match[9]) : 0.0;
        if (match[7].matched) {
            int& level = committed.levels[committed.bought];
            level = std::max(level, committed.boughtLevel);
        }
    }
    return committed;
}

int ErrorLines(const std::string& err) {
    int count = 0;
    std::istringstream lines(err);
    std::string text;
    while (std::getline(lines, text)) {
        count += text.find("[error]") != std::string::npos || text.find("[critical]") != std::string::npos;
    }
    return count;
}

std::vector<std::string> DamagedFiles(const std::filesystem::path& root) {
    std::vector<std::string> damaged;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            damaged.push_back(entry.path().string());
        }
    }
    return damaged;
}

// One kill: after a delay from the start, or at once when the game has written the n-th line that marks
// a moment of saving, whichever comes first. A purchase line comes right before a spin; "Spin Add" comes
// inside it, after the price is taken in memory and before the spin's held saves reach the disk.
struct KillMoment {
    std::chrono::milliseconds delay;
    const char* mark = nullptr;
    int marks = 0;
};

bool SanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The real game, headless with the built-in player, killed with SIGKILL again and again on one data folder
// and started again after each kill.
class CrashSafetyScenario : public testing::Test {
  protected:
    static constexpr const char* kBuyMark = "; buys ";
    static constexpr const char* kSpinMark = "Spin Add";

    // The outcome of one kill and the start after it.
    struct Round {
        std::string when;
        Committed committed;
        Progress before;
        Progress after;
        // The last logged purchase reached the disk with its level.
        bool landed = false;
        // The player bought a prestige reset in this run.
        bool reset = false;
    };

    void SetUp() override {
        if (SanitizedBuild()) {
            GTEST_SKIP() << "the sanitized game runs too slowly to reach its saves in the kill windows";
        }
        _previous = FromSummary(Restart("the first start").out);
    }

    std::vector<std::string> Args(std::vector<std::string> args) const {
        const std::vector<std::string> common{"--headless", "--data-dir", _data.string(), "--device-id",
                                              kDevice};
        args.insert(args.begin(), common.begin(), common.end());
        return args;
    }

    GameProcess::Outcome Restart(const std::string& when) {
        GameProcess game(Args({"--seconds", "0.05", "--summary"}));
        const GameProcess::Outcome outcome = game.Wait(GameProcess::Clock::now() + 30s);
        EXPECT_TRUE(outcome.exited && outcome.status == 0) << when << ": the game didn't start\n"
                                                           << outcome.err;
        EXPECT_EQ(ErrorLines(outcome.err), 0) << when << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find("Orbsmash stopped in order"), std::string::npos) << when;
        return outcome;
    }

    // Plays with the player until the moment, kills, starts again, and checks what a kill must never do:
    // stop the game from starting, damage a save file, log an error or lose a level.
    Round KillAndRestart(const KillMoment& moment) {
        Round round;
        round.when = "kill after " + std::to_string(moment.delay.count()) + " ms";
        if (moment.mark) {
            round.when += " or at '" + std::string(moment.mark) + "' " + std::to_string(moment.marks);
        }
        GameProcess game(Args({"--autoplay", "--wait-for-saves", "--seed", std::to_string(++_seed)}));
        size_t scanned = 0;
        int seen = 0;
        game.WatchUntil(GameProcess::Clock::now() + moment.delay, [&](const std::string& err) {
            if (!moment.mark) {
                return false;
            }
            for (size_t at = err.find(moment.mark, scanned); at != std::string::npos;
                 at = err.find(moment.mark, at + 1)) {
                ++seen;
                scanned = at + 1;
            }
            return seen >= moment.marks;
        });
        const GameProcess::Outcome killed = game.Kill();
        EXPECT_TRUE(killed.killed) << round.when << ": the game ended before the kill\n" << killed.err;
        EXPECT_EQ(ErrorLines(killed.err), 0) << round.when << "\n" << killed.err;
        round.committed = FromPlayerLog(killed.err);

        const GameProcess::Outcome restarted = Restart(round.when);
        _unfinishedSaves += restarted.err.find("unfinished save file") != std::string::npos;
        EXPECT_EQ(DamagedFiles(_data), std::vector<std::string>{}) << round.when;
        round.before = _previous;
        round.after = restarted.exited && restarted.status == 0 ? FromSummary(restarted.out) : _previous;
        _previous = round.after;

        const Committed& committed = round.committed;
        // A prestige reset the player bought takes the levels back on purpose; its own scenario checks it.
        if (killed.err.find(GameFieldController::kResetLogLine) != std::string::npos) {
            round.reset = true;
            ++_resets;
            return round;
        }
        EXPECT_GE(round.after.level, std::max(round.before.level, committed.level)) << round.when;
        for (const auto& [name, level] : round.before.levels) {
            EXPECT_GE(round.after.levels.at(name), level) << round.when << ": " << name;
        }
        for (const auto& [name, level] : committed.levels) {
            EXPECT_GE(round.after.levels.at(name), level) << round.when << ": " << name;
        }
        round.landed =
            !committed.bought.empty() && round.after.levels.at(committed.bought) > committed.boughtLevel;
        return round;
    }

    // The money a kill may cost: the income earned since its last periodic save (3 s), and the price of the
    // purchase it interrupted only when that purchase's level was kept too.
    static void ExpectMoneyKept(const Round& round) {
        if (round.reset) {
            return;
        }
        const Committed& committed = round.committed;
        double credits = round.before.credits;
        double wealth = round.before.wealth();
        if (committed.actions > 0) {
            credits = committed.credits - (round.landed ? committed.price : 0.0);
            wealth = credits + committed.income - committed.earnedLast3s;
        }
        EXPECT_GE(round.after.credits, credits - 1e-12 * std::abs(credits))
            << round.when << ", after " << committed.actions << " actions"
            << (committed.bought.empty() ? "" : ", the last buying " + committed.bought);
        EXPECT_GE(round.after.wealth(), wealth - 1e-9 * std::abs(wealth))
            << round.when << ", after " << committed.actions << " actions";
    }

    TempFolder _folder;
    std::filesystem::path _data = _folder.path() / "data-dir";
    Progress _previous;
    int _seed = 0;
    int _unfinishedSaves = 0;
    int _resets = 0;
};

TEST_F(CrashSafetyScenario, KilledAtRandomMomentsTheGameStartsAgainWithoutLosingProgress) {
    std::vector<KillMoment> moments;
    // Delays from 50 ms to 2 s, evenly on a log scale and nudged at random, so no two kills line up; the
    // early ones fall into the start-up, the later ones into play.
    std::mt19937 random(77);
    constexpr int kTimed = 14;
    for (int i = 0; i < kTimed; ++i) {
        const double ms = 50.0 * std::pow(40.0, i / static_cast<double>(kTimed - 1));
        const double nudge = std::uniform_real_distribution<double>(0.92, 1.08)(random);
        moments.push_back(
            {std::chrono::milliseconds(static_cast<int>(std::clamp(ms * nudge, 50.0, 2000.0)))});
    }
    for (const int marks : {1, 6, 25, 70}) {
        moments.push_back({2000ms, kBuyMark, marks});
        moments.push_back({2000ms, kSpinMark, marks + 2});
    }
    std::shuffle(moments.begin(), moments.end(), random);

    for (const KillMoment& moment : moments) {
        ExpectMoneyKept(KillAndRestart(moment));
    }
    EXPECT_GT(_previous.level, 0) << "the killed runs played";
    RecordProperty("restarts_that_cleared_unfinished_saves", _unfinishedSaves);
    RecordProperty("runs_with_a_prestige_reset", _resets);
}

// Kills inside a spin: a spin stores what it bought before what it paid, so the price never goes alone.
TEST_F(CrashSafetyScenario, KilledInsideASpinTheGameKeepsThePriceOrTheLevel) {
    for (const int marks : {1, 3, 8, 15, 30, 60}) {
        ExpectMoneyKept(KillAndRestart({2000ms, kSpinMark, marks}));
    }
}

}  // namespace
}  // namespace orb::test
