#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orb {

// How the local ad network of this run behaves (the --ads flags); unset values keep the network's defaults.
struct AdOptions {
    enum class Consent { Default, Yes, No, Ask };

    // Off: the game runs without advertising.
    bool enabled = true;
    std::optional<double> fillRate;
    std::optional<double> loadFailures;
    std::optional<double> displayFailures;
    // The device is offline from game second offlineFrom for offlineSeconds.
    std::optional<double> offlineFrom;
    double offlineSeconds = 0.0;
    std::optional<float> loadDelayMin;
    std::optional<float> loadDelayMax;
    // Default: asked in the window, "yes" when headless.
    Consent consent = Consent::Default;
};

// The command line of the game: how this run is shown, where it keeps its data and when it stops.
struct AppOptions {
    static constexpr int kDefaultFps = 60;
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Upper bounds of the flags: beyond them a run would never end (game time creeping towards --seconds,
    // frames of nanoseconds) or the screen set-up would overflow.
    static constexpr int kMaxFps = 1000;
    static constexpr int kMaxScreenSide = 16384;
    static constexpr double kMaxSeconds = 1.0e7;

    bool headless = false;
    // Empty: the default data folder (DataFolder::Root).
    std::filesystem::path dataDir;
    // Empty: the device's own identifier.
    std::string deviceId;
    // Game seconds after which the run quits in order; none: run until closed or signalled.
    std::optional<double> seconds;
    // The headless frame rate (fixed frame time 1/fps) and the windowed pacing target.
    int fps = kDefaultFps;
    // The window size, or the virtual screen size when headless.
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // Empty: the log goes to stderr only.
    std::string logFile;
    // None: the random generator keeps its nondeterministic seed.
    std::optional<uint64_t> seed;
    // The built-in player plays the game.
    bool autoplay = false;
    // The built-in player watches rewarded videos for the boosters (tests of its play without them clear it).
    bool autoplayBoosters = true;
    // The built-in player waits for the saves to reach the disk before each action it logs, so its log tells
    // what is on disk; a headless run then goes at the disk's pace.
    bool waitForSaves = false;
    // On exit, one JSON line with the final state goes to stdout.
    bool summary = false;
    // None: the run's clock is the system's; else it stands this many seconds later (a simulated absence).
    std::optional<double> awaySeconds;
    // Empty: no balance timeline; else a CSV row every minute of game time goes to this file.
    std::filesystem::path timeline;
    // Capture one set of store screenshots headless, then quit.
    bool screenshots = false;
    // None: the statistics server of settings/Statistics.json; else this https endpoint.
    std::optional<std::string> statsEndpoint;
    // Empty: the certificate authorities of the settings file or the system; else this PEM bundle.
    std::filesystem::path caBundle;
    // Every few seconds the log gets the percentiles of the frames' work time.
    bool frameStats = false;
    AdOptions ads;
};

// Why the program stops before any frame runs, and what it tells the user.
struct EarlyExit {
    static constexpr int kHelp = 0;
    static constexpr int kBadInput = 2;

    int status = kHelp;
    // The help text (for stdout) or a one-line reason naming the flag (for stderr).
    std::string message;
};

// The outcome of reading the command line: options to run with, or an early exit.
struct ParsedOptions {
    std::optional<AppOptions> options;
    EarlyExit exit;
};

// Reads argv (argv[0] is the program). Never prints and never exits; the caller reports the early exit.
ParsedOptions ParseAppOptions(int argc, const char* const* argv);

// Prints an early exit's message (help to stdout, errors to stderr) and returns its status.
int ReportEarlyExit(const EarlyExit& exit);

}  // namespace orb
