#pragma once

#include <iosfwd>

#include "platform/app/AppOptions.h"

namespace orb {

// Plays the game inside this process as `orbsmash --headless` plays it (the command line applied, the
// content read, the scene built with the tools asked for, the app's own headless loop, the orderly quit),
// then lets go of every process-wide state the run set, so that the next run starts as a new process would.
// Benchmarks and tests use it to measure and check the very game the binary plays.
class HeadlessPlay {
  public:
    // The content files are broken (the binary's exit status for it).
    static constexpr int kExitBadContent = 3;

    HeadlessPlay() = delete;

    // Returns the exit status the binary would return; the summary line (--summary) goes to summaryOut.
    static int Run(const AppOptions& options, std::ostream& summaryOut);
};

}  // namespace orb
