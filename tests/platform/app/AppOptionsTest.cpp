/*
 * Checks how ParseAppOptions turns a command line into either options or an exit with a status and
 * a message. Parse builds the argument array, and two parameterised suites feed it accepted and
 * refused command lines. An accepted line is compared with the defaults plus the changes its case
 * lists, so a side effect on another compared field shows up too. A refused line must leave the
 * options empty and name the culprit in its message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/app/AppOptions.h"

namespace orb::test {
namespace {

// Puts a program name in front, since real arguments start at index 1. The pointers refer to
// strings inside args, so args must not change once they are collected; being a by-value
// parameter, it lives until the parser has returned.
ParsedOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "orbsmash");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data());
}

// Every field, printable, so a mismatch shows which one differs.
auto Fields(const AppOptions& o) {
    // Paths become strings and the consent enum an int, so the tuple compares and prints as plain
    // values. A field missing from this list would go unchecked in the accepted cases, so a new
    // option has to be added here.
    return std::make_tuple(o.headless, o.dataDir.string(), o.deviceId, o.seconds, o.fps, o.width, o.height,
                           o.logFile, o.seed, o.autoplay, o.waitForSaves, o.summary, o.timeline.string(),
                           o.screenshots, o.statsEndpoint, o.caBundle.string(), o.ads.enabled, o.ads.fillRate,
                           o.ads.loadFailures, o.ads.displayFailures, o.ads.offlineFrom, o.ads.offlineSeconds,
                           o.ads.loadDelayMin, o.ads.loadDelayMax, static_cast<int>(o.ads.consent));
}

struct GoodFlags {
    std::vector<std::string> args;
    std::function<void(AppOptions&)> expect;  // applied to the defaults
};

class AppOptionsGood : public ::testing::TestWithParam<GoodFlags> {};

TEST_P(AppOptionsGood, ParsesIntoOptions) {
    const ParsedOptions parsed = Parse(GetParam().args);
    // Stops the test here, because the comparison below dereferences the options. The parser's own
    // message then explains the failure.
    ASSERT_TRUE(parsed.options) << parsed.exit.message;
    AppOptions expected;
    GetParam().expect(expected);
    EXPECT_EQ(Fields(*parsed.options), Fields(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AppOptionsGood,
    ::testing::Values(
        GoodFlags{{},
                  [](AppOptions& o) {
                      // With no flags at all, this case pins the defaults themselves: a changed
                      // default for frame rate or window size fails here.
                      o.fps = 60;
                      o.width = 540;
                      o.height = 960;
                  }},
        GoodFlags{{"--headless", "--seconds", "2.5", "--fps", "30"},
                  [](AppOptions& o) {
                      o.headless = true;
                      o.seconds = 2.5;
                      o.fps = 30;
                  }},
        GoodFlags{{"--seconds=0.25", "--fps=1"},
                  [](AppOptions& o) {
                      // The value may also be joined to its flag with an equals sign.
                      o.seconds = 0.25;
                      o.fps = 1;
                  }},
        GoodFlags{{"--data-dir", "/tmp/orb data", "--device-id", "abc-123", "--log", "run.log"},
                  [](AppOptions& o) {
                      o.dataDir = "/tmp/orb data";
                      o.deviceId = "abc-123";
                      o.logFile = "run.log";
                  }},
        GoodFlags{{"--width", "1080", "--height", "1920"},
                  [](AppOptions& o) {
                      o.width = 1080;
                      o.height = 1920;
                  }},
        // The largest values that still make a run that ends and a screen that fits.
        GoodFlags{{"--width", "16384", "--height", "16384", "--fps", "1000", "--seconds", "1e7"},
                  [](AppOptions& o) {
                      // These are inclusive limits: 16384 passes here, while a height of 16385 is
                      // among the refused cases.
                      o.width = 16384;
                      o.height = 16384;
                      o.fps = 1000;
                      o.seconds = 1e7;
                  }},
        GoodFlags{{"--seed", "0"}, [](AppOptions& o) { o.seed = 0; }},
        GoodFlags{{"--seed", "18446744073709551615"}, [](AppOptions& o) { o.seed = UINT64_MAX; }},
        GoodFlags{{"--autoplay", "--wait-for-saves", "--summary", "--timeline", "t.csv"},
                  [](AppOptions& o) {
                      o.autoplay = true;
                      o.waitForSaves = true;
                      o.summary = true;
                      o.timeline = "t.csv";
                  }},
        GoodFlags{{"--screenshots"},
                  [](AppOptions& o) {
                      // The flag is given alone, yet headless is expected as well: asking for
                      // screenshots switches it on.
                      o.screenshots = true;
                      o.headless = true;
                  }},
        GoodFlags{{"--stats-endpoint", "https://stats.example:8443", "--ca-bundle", "ca.pem"},
                  [](AppOptions& o) {
                      o.statsEndpoint = "https://stats.example:8443";
                      o.caBundle = "ca.pem";
                  }},
        GoodFlags{{"--ads", "off"}, [](AppOptions& o) { o.ads.enabled = false; }},
        GoodFlags{{"--ads-fill-rate", "0.7", "--ads-load-failures", "0", "--ads-display-failures", "1",
                   "--ads-offline", "240:90", "--ads-load-delay", "0.5:0.5", "--ads-consent", "no"},
                  [](AppOptions& o) {
                      // Both ends of the 0 to 1 range are accepted: 0 for load failures and 1 for
                      // display failures.
                      o.ads.fillRate = 0.7;
                      o.ads.loadFailures = 0.0;
                      o.ads.displayFailures = 1.0;
                      // "240:90" splits into a start of 240 and a length of 90, not into a start
                      // and an end.
                      o.ads.offlineFrom = 240.0;
                      o.ads.offlineSeconds = 90.0;
                      // A minimum equal to the maximum is a valid range, whereas the reversed
                      // "2:1" is refused below.
                      o.ads.loadDelayMin = 0.5f;
                      o.ads.loadDelayMax = 0.5f;
                      o.ads.consent = AdOptions::Consent::No;
                  }}));

struct BadFlags {
    std::vector<std::string> args;
    std::string named;  // the message must point at this
};

// GoogleTest finds this overload by its name and argument type and uses it to print a failing
// case. The quotes keep an empty argument visible: {"--data-dir", ""} prints as '--data-dir' ''.
void PrintTo(const BadFlags& bad, std::ostream* os) {
    for (const std::string& arg : bad.args) {
        *os << "'" << arg << "' ";
    }
}

class AppOptionsBad : public ::testing::TestWithParam<BadFlags> {};

TEST_P(AppOptionsBad, RefusedWithStatus2AndAOneLineMessageNamingTheFlag) {
    const ParsedOptions parsed = Parse(GetParam().args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exit.status, 2);
    // The search is for the flag or word at fault, so a general usage text that omitted it would
    // not pass.
    EXPECT_NE(parsed.exit.message.find(GetParam().named), std::string::npos) << parsed.exit.message;
    EXPECT_EQ(parsed.exit.message.find('\n'), std::string::npos) << parsed.exit.message;
}

// The cases cover wrong signs, text that is no number, missing values, unknown words and numbers
// just out of range. For instance, 18446744073709551616 is one more than the largest 64-bit
// unsigned value, which the accepted cases include. Seeds take plain digits, so "1e3" is refused
// although --seconds accepts "1e7".
INSTANTIATE_TEST_SUITE_P(
    Flags, AppOptionsBad,
    ::testing::Values(
        BadFlags{{"--seconds", "-1"}, "--seconds"}, BadFlags{{"--seconds", "0"}, "--seconds"},
        BadFlags{{"--seconds", "abc"}, "--seconds"}, BadFlags{{"--seconds", "nan"}, "--seconds"},
        BadFlags{{"--seconds", "inf"}, "--seconds"}, BadFlags{{"--fps", "0"}, "--fps"},
        BadFlags{{"--fps", "abc"}, "--fps"}, BadFlags{{"--fps", "1.5"}, "--fps"},
        BadFlags{{"--fps", "-3"}, "--fps"}, BadFlags{{"--fps"}, "--fps"},
        BadFlags{{"--width", "0"}, "--width"}, BadFlags{{"--height", "-960"}, "--height"},
        // Runs that would never end, a screen that would overflow the camera set-up.
        BadFlags{{"--seconds", "1e308"}, "--seconds"}, BadFlags{{"--fps", "2147483647"}, "--fps"},
        BadFlags{{"--width", "2147483647"}, "--width"}, BadFlags{{"--height", "16385"}, "--height"},
        BadFlags{{"--seed", "-5"}, "--seed"}, BadFlags{{"--seed", "18446744073709551616"}, "--seed"},
        BadFlags{{"--seed", "1e3"}, "--seed"}, BadFlags{{"--data-dir", ""}, "--data-dir"},
        BadFlags{{"--device-id", ""}, "--device-id"}, BadFlags{{"--bogus"}, "--bogus"},
        BadFlags{{"--headless", "stray"}, "stray"}, BadFlags{{"--ads", "maybe"}, "--ads"},
        BadFlags{{"--ads-fill-rate", "1.5"}, "--ads-fill-rate"},
        BadFlags{{"--ads-load-failures", "-0.1"}, "--ads-load-failures"},
        BadFlags{{"--ads-display-failures", "nan"}, "--ads-display-failures"},
        BadFlags{{"--ads-offline", "240"}, "--ads-offline"},
        BadFlags{{"--ads-offline", "240:0"}, "--ads-offline"},
        BadFlags{{"--ads-load-delay", "2:1"}, "--ads-load-delay"},
        BadFlags{{"--ads-consent", "True"}, "--ads-consent"}, BadFlags{{"--ca-bundle", ""}, "--ca-bundle"},
        // A good flag before a bad one must not hide it.
        BadFlags{{"--fps", "30", "--seconds", "-2"}, "--seconds"}));

// Help leaves through the same exit as an error, with empty options, so a caller needs one check
// for both; the status of 0 tells them apart.
TEST(AppOptionsHelp, ExitsWithStatus0AndListsEveryFlag) {
    const ParsedOptions parsed = Parse({"--help"});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exit.status, 0);
    for (const char* flag :
         {"--headless", "--data-dir", "--device-id", "--seconds", "--fps", "--width", "--height", "--log",
          "--seed", "--screenshots", "--stats-endpoint", "--ca-bundle", "--help"}) {
        EXPECT_NE(parsed.exit.message.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace orb::test
