#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orb {

// Collects how long each frame's work took (--frame-stats) and, every few seconds of wall time, gives one log
// line with the median, the 90th and 99th percentiles and the longest frame, so a person can read the frame
// rate off a running game.
class FrameStats {
  public:
    static constexpr double kDefaultInterval = 5.0;
    // A report comes at the latest after this many frames, so a fast headless run never grows the buffer.
    static constexpr size_t kMaxSamples = 4096;

    explicit FrameStats(double intervalSeconds = kDefaultInterval);

    // One frame whose work took frameSeconds and ended at nowSeconds (any steady clock). Returns the report
    // line when one is due; the next one then covers the frames after it.
    std::optional<std::string> Add(double frameSeconds, double nowSeconds);

  private:
    std::string Report(double spanSeconds);

    double _interval;
    std::optional<double> _since;
    std::vector<double> _samples;
};

}  // namespace orb
