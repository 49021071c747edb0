#pragma once

#include <array>
#include <cstddef>

namespace orb {

// Counts the income the field pays and keeps a few seconds of its history, so the player can tell how fast
// money comes in and how much of it the last seconds brought.
class IncomeMeter {
  public:
    static constexpr double kSampleSeconds = 0.25;
    // Seconds of history kept: enough for the 3 s between two saves of the income.
    static constexpr double kHistorySeconds = 4.0;

    // Starts the history at game time now with nothing earned.
    void Reset(double now);
    void Add(double amount);
    // Once per frame; keeps a sample every kSampleSeconds.
    void Sample(double now);

    // Everything added since the reset.
    double earned() const { return _earned; }
    // What came in over at least the last seconds (the whole history when it is shorter), so it never
    // understates.
    double EarnedSince(double now, double seconds) const;
    // The mean income per second over the kept history; 0 until time has passed.
    double RatePerSecond(double now) const;

  private:
    struct Point {
        double time = 0.0;
        double earned = 0.0;
    };
    static constexpr size_t kCapacity = static_cast<size_t>(kHistorySeconds / kSampleSeconds) + 1;

    const Point& Oldest() const;

    std::array<Point, kCapacity> _points{};
    // The newest point is _points[(_first + _count - 1) % kCapacity].
    size_t _first = 0;
    size_t _count = 0;
    double _earned = 0.0;
};

}  // namespace orb
