/*
 * Buffers frame times and turns them into one log line when the interval has passed or the buffer
 * is full. Add stores a sample, asks Report for the line when it is due, then empties the buffer
 * and starts the next span at the current time.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace orb {

FrameStats::FrameStats(double intervalSeconds) : _interval(intervalSeconds) {
    _samples.reserve(kMaxSamples);
}

std::optional<std::string> FrameStats::Add(double frameSeconds, double nowSeconds) {
    if (!_since) {
        // The first span starts when its first frame's work began: 0.5 s of work ending at 10 s
        // gives 9.5.
        _since = nowSeconds - frameSeconds;
    }
    _samples.push_back(frameSeconds);
    const double span = nowSeconds - *_since;
    if (span < _interval && _samples.size() < kMaxSamples) {
        return std::nullopt;
    }
    std::string line = Report(span);
    _samples.clear();
    _since = nowSeconds;
    return line;
}

std::string FrameStats::Report(double spanSeconds) {
    // Nearest rank: the smallest sample that at least p of the frames do not exceed.
    const auto percentile = [this](double p) {
        // Rounds up to a rank counted from 1: with 10 samples, 0.99 gives 9.9 and so rank 10,
        // index 9.
        const size_t rank = static_cast<size_t>(p * static_cast<double>(_samples.size()) + 0.999999);
        const size_t index = std::clamp<size_t>(rank, 1, _samples.size()) - 1;
        // Reorders the samples in place, which is harmless as only their values count.
        std::nth_element(_samples.begin(), _samples.begin() + static_cast<std::ptrdiff_t>(index),
                         _samples.end());
        return _samples[index] * 1000.0;
    };
    const double p50 = percentile(0.50);
    const double p90 = percentile(0.90);
    const double p99 = percentile(0.99);
    const double longest = *std::max_element(_samples.begin(), _samples.end()) * 1000.0;
    char line[160];
    std::snprintf(line, sizeof line,
                  "Frame time over %.1f s (%zu frames): median %.2f ms, 90%% %.2f ms, 99%% %.2f ms, "
                  "longest %.2f ms",
                  spanSeconds, _samples.size(), p50, p90, p99, longest);
    return line;
}

}  // namespace orb
