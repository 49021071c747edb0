/*
 * Reads the command line in two stages: CLI11 splits argv and leaves each value as text, then
 * FlagReader checks the texts one by one and writes the good ones into AppOptions. All reads share
 * one error string, and once it is set the later reads do nothing, so the user hears about a
 * single flag at a time. A run gets either a complete set of options or an early exit, never a
 * mix. ReportEarlyExit is the one place that prints.
 */
#include "platform/app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <utility>
#include <vector>

namespace orb {
namespace {

constexpr const char* kProgram = "orbsmash";

// Numbers are read here rather than by CLI11, whose conversions wrap negative unsigned values and
// report range failures with unreadable limits.
template <class Number>
std::optional<Number> ReadNumber(const std::string& text) {
    // from_chars skips no leading spaces and takes no plus sign, and for an unsigned type it
    // refuses a minus sign, so "-1" can't wrap into a huge seed.
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up: "60x" converts to 60 but stops at the x, so it is refused.
    // Empty text and a value out of the type's range come back as errors. For doubles "inf" and
    // "nan" do convert, so the callers must rule them out.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// For --fps 0 this gives: orbsmash: --fps must be a whole number from 1 to 1000 (got '0').
std::string BadValue(const std::string& flag, const std::string& expectation, const std::string& text) {
    return std::string(kProgram) + ": " + flag + " must be " + expectation + " (got '" + text + "')";
}

// One flag whose text is checked and converted after CLI11 has split the command line.
class FlagReader {
  public:
    // The string is held by reference: it must outlive the reader and start out empty, or no flag
    // would be read at all.
    explicit FlagReader(std::string& firstError) : _firstError(firstError) {}

    // When the flag is absent or its value is bad, out keeps the default it came with.
    void PositiveInt(const CLI::Option* option, const std::string& text, int max, int& out) {
        if (Given(option)) {
            const auto value = ReadNumber<int>(text);
            // A number too large for int gives no value, so 99999999999 ends in the same message
            // as 0.
            if (value && *value > 0 && *value <= max) {
                out = *value;
            } else {
                Fail(BadValue(option->get_name(), "a whole number from 1 to " + std::to_string(max), text));
            }
        }
    }

    void PositiveSeconds(const CLI::Option* option, const std::string& text, double max,
                         std::optional<double>& out) {
        if (Given(option)) {
            const auto value = ReadNumber<double>(text);
            if (value && std::isfinite(*value) && *value > 0.0 && *value <= max) {
                out = *value;
            } else {
                char limit[32];
                // Printed without decimals, so the limit 1.0e7 reads 10000000, as in the help
                // text; std::to_string would add six zeros after the point.
                std::snprintf(limit, sizeof limit, "%.0f", max);
                Fail(BadValue(option->get_name(),
                              std::string("a number of seconds greater than 0 and at most ") + limit, text));
            }
        }
    }

    void Seed(const CLI::Option* option, const std::string& text, std::optional<uint64_t>& out) {
        if (Given(option)) {
            // Zero is a valid seed. It stays distinct from "no seed" because out is an optional.
            if (const auto value = ReadNumber<uint64_t>(text)) {
                out = *value;
            } else {
                Fail(BadValue(
                    option->get_name(),
                    "a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()),
                    text));
            }
        }
    }

    // Serves both std::string and std::filesystem::path fields. Empty text is refused because an
    // empty field already means "use the default", so the flag would otherwise be ignored without
    // a word.
    template <class Text>
    void NonEmpty(const CLI::Option* option, const std::string& text, Text& out) {
        if (Given(option)) {
            if (!text.empty()) {
                out = text;
            } else {
                Fail(std::string(kProgram) + ": " + option->get_name() + " must not be empty");
            }
        }
    }

    void Share(const CLI::Option* option, const std::string& text, std::optional<double>& out) {
        if (Given(option)) {
            const auto value = ReadNumber<double>(text);
            // Both ends count, so 0 and 1 are accepted. No separate finite test is needed: NaN
            // fails both comparisons and infinity fails the second.
            if (value && *value >= 0.0 && *value <= 1.0) {
                out = *value;
            } else {
                Fail(BadValue(option->get_name(), "a share from 0 to 1", text));
            }
        }
    }

    // "A:B" with two numbers of seconds, A >= 0 and B >= A (ordered) or B > 0.
    bool SecondsPair(const CLI::Option* option, const std::string& text, bool ordered, double& a, double& b) {
        // The result is true only when a and b have both been written, so the caller can leave its
        // settings alone for an absent flag as well as for a bad one.
        if (!Given(option)) {
            return false;
        }
        // The first colon splits the text. In "1:2:3" the second part is "2:3", which ReadNumber
        // refuses, and without a colon both parts stay empty.
        const size_t colon = text.find(':');
        const auto first =
            colon == std::string::npos ? std::nullopt : ReadNumber<double>(text.substr(0, colon));
        const auto second =
            colon == std::string::npos ? std::nullopt : ReadNumber<double>(text.substr(colon + 1));
        // Ordered, "2:2" passes and "3:2" fails; unordered, "3:2" passes and "3:0" fails. The
        // finite tests matter here, since the range tests ask what is wrong and every comparison
        // with NaN is false, which would let it through.
        if (!first || !second || !std::isfinite(*first) || !std::isfinite(*second) || *first < 0.0 ||
            (ordered ? *second < *first : *second <= 0.0)) {
            Fail(BadValue(option->get_name(),
                          ordered ? "MIN:MAX seconds with 0 <= MIN <= MAX" : "FROM:SECONDS with SECONDS > 0",
                          text));
            return false;
        }
        a = *first;
        b = *second;
        return true;
    }

    template <class Value>
    void Choice(const CLI::Option* option, const std::string& text,
                const std::vector<std::pair<std::string, Value>>& choices, Value& out) {
        if (!Given(option)) {
            return;
        }
        // The names gathered here are used only when no choice matches, and by then the loop has
        // listed them all, as in "on, off". The match is exact, so "ON" is refused.
        std::string names;
        for (const auto& [name, value] : choices) {
            if (name == text) {
                out = value;
                return;
            }
            names += (names.empty() ? "" : ", ") + name;
        }
        Fail(BadValue(option->get_name(), "one of " + names, text));
    }

  private:
    // Testing the error first is what lets the first failure win. Each reader asks this before it
    // can call Fail, so a message is never overwritten.
    bool Given(const CLI::Option* option) const { return _firstError.empty() && option->count() > 0; }
    void Fail(std::string message) { _firstError = std::move(message); }

    std::string& _firstError;
};

EarlyExit BadInput(std::string message) {
    return EarlyExit{EarlyExit::kBadInput, std::move(message) + "; see --help"};
}

}  // namespace

// The order matters: declare the flags, parse, then read the texts through the option pointers,
// which belong to cli and are valid only while it lives.
ParsedOptions ParseAppOptions(int argc, const char* const* argv) {
    CLI::App cli{"Orbsmash: balls bounce around a walled field and smash the circles in it.", kProgram};
    AppOptions options;
    std::string dataDir, deviceId, seconds, fps, width, height, logFile, seed, timeline, statsEndpoint,
        caBundle, away;
    std::string ads, fillRate, loadFailures, displayFailures, offline, loadDelay, consent;

    // A flag with a value, kept as text for FlagReader below; TYPE is the value's name in the help.
    const auto valued = [&cli](const char* name, std::string& text, const char* type, const char* help) {
        // CLI11 keeps a reference to text and fills it during parse, so each string must be a
        // variable that lives at least that long.
        return cli.add_option(name, text, help)->type_name(type);
    };
    // Plain flags have no value to check, so CLI11 writes them straight into options.
    cli.add_flag("--headless", options.headless,
                 "Run without a window at a fixed frame time of 1/fps, as fast as the machine allows");
    auto* dataDirOption = valued("--data-dir", dataDir, "DIR",
                                 "Persistent data folder (default $XDG_DATA_HOME/orbsmash, "
                                 "else ~/.local/share/orbsmash)");
    auto* deviceIdOption =
        valued("--device-id", deviceId, "ID", "Device identifier that keys the save cipher");
    auto* secondsOption =
        valued("--seconds", seconds, "S", "Quit in order after S seconds of game time (0 < S <= 10000000)");
    auto* fpsOption = valued("--fps", fps, "N",
                             "Frame rate: headless frame time 1/N, windowed pacing (1 to 1000, default 60)");
    auto* widthOption =
        valued("--width", width, "W", "Window or virtual screen width (1 to 16384, default 540)");
    auto* heightOption =
        valued("--height", height, "H", "Window or virtual screen height (1 to 16384, default 960)");
    auto* logOption =
        valued("--log", logFile, "FILE", "Also write the engine log to FILE (it always goes to stderr)");
    auto* seedOption = valued("--seed", seed, "N", "Seed the random numbers for a repeatable run");
    cli.add_flag("--autoplay", options.autoplay, "Let the built-in player play (headless or in the window)");
    cli.add_flag("--wait-for-saves", options.waitForSaves,
                 "With --autoplay: log each action only once the saves before it are on disk (slow)");
    cli.add_flag("--summary", options.summary, "On exit, print one JSON line with the final state to stdout");
    auto* timelineOption = valued("--timeline", timeline, "FILE",
                                  "Write a CSV row of the balance every 60 s of game time to FILE");
    auto* awayOption = valued("--away", away, "S",
                              "Start as if the player came back S seconds after last leaving "
                              "(0 < S <= 10000000); the run's clock goes on from there");
    cli.add_flag("--frame-stats", options.frameStats,
                 "Log the frame time's median, 90th and 99th percentiles every 5 s of wall time");

    cli.add_flag("--screenshots", options.screenshots,
                 "Write one set of store screenshots (six sizes, under ./listing) headless, then quit");
    auto* statsOption = valued("--stats-endpoint", statsEndpoint, "URL",
                               "Send the progress statistics to this https://host[:port] "
                               "(default: settings/Statistics.json)");
    auto* caBundleOption = valued("--ca-bundle", caBundle, "FILE",
                                  "Trust only the certificate authorities in this PEM file for the "
                                  "statistics server");
    auto* adsOption = valued("--ads", ads, "on|off", "Advertising on or off (default on)");
    auto* fillOption =
        valued("--ads-fill-rate", fillRate, "R", "Share of ad loads that get an advert (default 0.9)");
    auto* loadFailOption = valued("--ads-load-failures", loadFailures, "R",
                                  "Share of ad loads that fail with a network error (default 0)");
    auto* displayFailOption = valued("--ads-display-failures", displayFailures, "R",
                                     "Share of ad shows that fail to display (default 0)");
    auto* offlineOption = valued("--ads-offline", offline, "FROM:SECONDS",
                                 "The device is offline from game second FROM for SECONDS seconds");
    auto* loadDelayOption = valued("--ads-load-delay", loadDelay, "MIN:MAX",
                                   "An ad load takes MIN to MAX seconds of game time (default 0.2:2)");
    auto* consentOption = valued("--ads-consent", consent, "ask|yes|no",
                                 "The player's consent to adverts and analytics: ask once in the "
                                 "game (default in the window), yes (default headless) or no");

    try {
        // Help and errors both arrive as exceptions. CallForHelp derives from ParseError, so its
        // handler has to come first, or --help would end as bad input with status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return ParsedOptions{std::nullopt, EarlyExit{EarlyExit::kHelp, cli.help()}};
    } catch (const CLI::ParseError& error) {
        return ParsedOptions{std::nullopt, BadInput(std::string(kProgram) + ": " + error.what())};
    }

    // The order of the reads below, not the order on the command line, decides which error is
    // reported: with "--fps 0 --seconds x" it is --seconds.
    std::string firstError;
    FlagReader read(firstError);
    read.NonEmpty(dataDirOption, dataDir, options.dataDir);
    read.NonEmpty(deviceIdOption, deviceId, options.deviceId);
    read.PositiveSeconds(secondsOption, seconds, AppOptions::kMaxSeconds, options.seconds);
    read.PositiveInt(fpsOption, fps, AppOptions::kMaxFps, options.fps);
    read.PositiveInt(widthOption, width, AppOptions::kMaxScreenSide, options.width);
    read.PositiveInt(heightOption, height, AppOptions::kMaxScreenSide, options.height);
    read.NonEmpty(logOption, logFile, options.logFile);
    read.Seed(seedOption, seed, options.seed);
    read.NonEmpty(timelineOption, timeline, options.timeline);
    read.PositiveSeconds(awayOption, away, AppOptions::kMaxSeconds, options.awaySeconds);
    if (statsOption->count() > 0) {
        // Copied without a check at this point; the optional is set whenever the flag was given.
        options.statsEndpoint = statsEndpoint;
    }
    read.NonEmpty(caBundleOption, caBundle, options.caBundle);
    // Screenshots imply headless, whether or not --headless was given too.
    if (options.screenshots) {
        options.headless = true;
    }
    read.Choice<bool>(adsOption, ads, {{"on", true}, {"off", false}}, options.ads.enabled);
    read.Share(fillOption, fillRate, options.ads.fillRate);
    read.Share(loadFailOption, loadFailures, options.ads.loadFailures);
    read.Share(displayFailOption, displayFailures, options.ads.displayFailures);
    double from = 0.0, length = 0.0;
    // The pair goes through locals so that both fields change together or not at all: "10:5" sets
    // the start to 10 and the length to 5.
    if (read.SecondsPair(offlineOption, offline, false, from, length)) {
        options.ads.offlineFrom = from;
        options.ads.offlineSeconds = length;
    }
    double minimum = 0.0, maximum = 0.0;
    if (read.SecondsPair(loadDelayOption, loadDelay, true, minimum, maximum)) {
        options.ads.loadDelayMin = static_cast<float>(minimum);
        options.ads.loadDelayMax = static_cast<float>(maximum);
    }
    read.Choice<AdOptions::Consent>(
        consentOption, consent,
        {{"ask", AdOptions::Consent::Ask}, {"yes", AdOptions::Consent::Yes}, {"no", AdOptions::Consent::No}},
        options.ads.consent);
    // One test covers all the reads above. Options may be partly filled by now, and on an error
    // they are dropped.
    if (!firstError.empty()) {
        return ParsedOptions{std::nullopt, BadInput(std::move(firstError))};
    }
    // The default EarlyExit has status 0, the same as help, so a caller must look at whether
    // options holds a value, not at the status.
    return ParsedOptions{std::move(options), EarlyExit{}};
}

int ReportEarlyExit(const EarlyExit& exit) {
    std::ostream& out = exit.status == EarlyExit::kHelp ? std::cout : std::cerr;
    out << exit.message;
    // The help text may already end in a newline, while the one-line reasons don't. The empty test
    // comes first because back() needs at least one character.
    if (!exit.message.empty() && exit.message.back() != '\n') {
        out << '\n';
    }
    out.flush();
    return exit.status;
}

}  // namespace orb
