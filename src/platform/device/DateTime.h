#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orb {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time of day as 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian,
// years 1 to 9999), with a note of whether it is UTC, local or unspecified.
class DateTime {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // The zero date: midnight starting 1 January of year 1, kind Unspecified.
    constexpr DateTime() = default;
    // Ticks outside 0..kMaxTicks are clamped into that range.
    explicit constexpr DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _ticks(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), _kind(kind) {}

    // Nothing when a field is out of range (month 13, 30 February, hour 24...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromTimePoint(std::chrono::system_clock::time_point time,
                                  DateTimeKind kind = DateTimeKind::Utc);
    // Reads the ticks as UTC whatever the kind; clamped to what a time point can hold (about 1678 to 2262).
    std::chrono::system_clock::time_point ToTimePoint() const;

    constexpr int64_t ticks() const { return _ticks; }
    constexpr DateTimeKind kind() const { return _kind; }
    int year() const;
    int month() const;
    int day() const;
    constexpr int hour() const { return static_cast<int>(TimeOfDay() / (3600 * kTicksPerSecond)); }
    constexpr int minute() const { return static_cast<int>(TimeOfDay() / (60 * kTicksPerSecond) % 60); }
    constexpr int second() const { return static_cast<int>(TimeOfDay() / kTicksPerSecond % 60); }

    // Rounded to the nearest tick; keeps the kind.
    DateTime AddSeconds(double seconds) const;
    // Seconds from earlier to this date (negative when earlier is later).
    double SecondsSince(const DateTime& earlier) const;

    // Dates compare by their ticks alone, as the kind is only a note.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a._ticks <=> b._ticks;
    }

    // The general form of the en-US culture, "M/d/yyyy h:mm:ss tt" (e.g. "12/22/2026 9:05:07 PM"); the
    // fraction of a second and the kind are not part of it.
    std::string ToGeneralString() const;
    // Reads the general form back, kind Unspecified. Also accepts a date alone, a time without seconds,
    // seconds with a fraction and a 24-hour time without AM/PM, with spaces around.
    static std::optional<DateTime> ParseGeneral(std::string_view text);

  private:
    constexpr int64_t TimeOfDay() const { return _ticks % kTicksPerDay; }

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace orb
