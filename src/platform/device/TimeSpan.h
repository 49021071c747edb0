#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

#include "platform/device/DateTime.h"

namespace orb {

// A signed length of time in 100-nanosecond ticks, the unit of DateTime, so spans between dates are exact.
class TimeSpan {
  public:
    static constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : _ticks(ticks) {}
    constexpr TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
        : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds)
        : _ticks(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                 seconds * kTicksPerSecond) {}

    // Rounded to the nearest tick; NaN gives zero and values out of range the nearest end.
    static TimeSpan FromSeconds(double seconds) {
        if (std::isnan(seconds)) {
            return TimeSpan();
        }
        const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
        // 2^63 is exactly representable; anything at or past it would overflow the conversion.
        constexpr double kLimit = 9223372036854775808.0;
        if (ticks >= kLimit) {
            return TimeSpan(std::numeric_limits<int64_t>::max());
        }
        if (ticks < -kLimit) {
            return TimeSpan(std::numeric_limits<int64_t>::min());
        }
        return TimeSpan(static_cast<int64_t>(ticks));
    }
    // From earlier to later: negative when later comes first.
    static constexpr TimeSpan Between(const DateTime& earlier, const DateTime& later) {
        return TimeSpan(later.ticks() - earlier.ticks());
    }

    constexpr int64_t ticks() const { return _ticks; }
    // The components carry the span's sign: -90 s has minutes -1 and seconds -30.
    constexpr int32_t days() const { return static_cast<int32_t>(_ticks / kTicksPerDay); }
    constexpr int32_t hours() const { return static_cast<int32_t>(_ticks / kTicksPerHour % 24); }
    constexpr int32_t minutes() const { return static_cast<int32_t>(_ticks / kTicksPerMinute % 60); }
    constexpr int32_t seconds() const { return static_cast<int32_t>(_ticks / kTicksPerSecond % 60); }
    constexpr double totalSeconds() const {
        return static_cast<double>(_ticks) / static_cast<double>(kTicksPerSecond);
    }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks + b._ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a._ticks - b._ticks); }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) = default;

  private:
    int64_t _ticks = 0;
};

}  // namespace orb
