#pragma once

#include <optional>

#include "platform/app/AppOptions.h"

namespace orb {

// Applies the command line to the process before the scene is built: the log, the data folder, the device
// identifier and the random seed.
class AppEnvironment {
  public:
    // Another game already runs on the data folder.
    static constexpr int kExitAlreadyRunning = 5;

    // Returns an early exit (status 2 and the reason) when the log file or the data folder can't be used,
    // or status kExitAlreadyRunning when another game holds the data folder; the folder stays locked until
    // the process ends.
    static std::optional<EarlyExit> Apply(const AppOptions& options);
    // The --ads flags: the local ad network's knobs, the offline period and the consent answer.
    static void ApplyAdOptions(const AppOptions& options);
};

}  // namespace orb
