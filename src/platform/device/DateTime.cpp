/*
 * Converts between a tick count and calendar fields, system clock times and the en-US text form.
 * The calendar types of std::chrono do the date arithmetic, counting days from 1 January of year
 * 1. ParseGeneral judges the shape of the text and leaves the field ranges to FromParts, so
 * 2/30/2026 gets through the reader and fails there. The DateTime constructor clamps, which keeps
 * results within years 1 to 9999.
 */
#include "platform/device/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace orb {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days kEpoch = sys_days{std::chrono::year{1} / std::chrono::January / 1};
// Ticks of 1970-01-01, the system clock's epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The division drops the time of day: tick 863,999,999,999 is still day 0 and the next one starts
// day 1.
year_month_day Date(int64_t ticks) {
    return year_month_day{kEpoch + days{ticks / DateTime::kTicksPerDay}};
}

// A small cursor over the general form; every reader skips nothing but what it consumes.
class Reader {
  public:
    explicit Reader(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _at == _text.size(); }
    void SkipSpaces() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(_text[_at]))) {
            ++_at;
        }
    }
    bool Take(char c) {
        if (!AtEnd() && _text[_at] == c) {
            ++_at;
            return true;
        }
        return false;
    }
    bool TakeWordIgnoringCase(std::string_view word) {
        // _at never passes the end of the text, so this unsigned subtraction can't wrap.
        if (_text.size() - _at < word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            // Only the text is upper-cased, so word must be given in capitals. A mismatch consumes
            // nothing, which lets the caller try another word at the same place.
            if (std::toupper(static_cast<unsigned char>(_text[_at + i])) != word[i]) {
                return false;
            }
        }
        _at += word.size();
        return true;
    }
    // Reads 1 to maxDigits decimal digits.
    std::optional<int> Number(int maxDigits) {
        int value = 0;
        int digits = 0;
        // Stops at maxDigits and leaves further digits unread; the callers' limits of 2 and 4 also
        // keep value far from overflow.
        while (!AtEnd() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(_text[_at]))) {
            value = value * 10 + (_text[_at++] - '0');
            ++digits;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        return value;
    }
    // The digits after a decimal point as ticks (7 digits; further digits are dropped).
    std::optional<int64_t> FractionTicks() {
        int64_t ticks = 0;
        int digits = 0;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(_text[_at]))) {
            if (digits < 7) {
                ticks = ticks * 10 + (_text[_at] - '0');
            }
            ++digits;
            ++_at;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales a short fraction up to 7 digits: ".5" reads as 5 and becomes 5,000,000 ticks,
        // while ".12345678" has already been cut to 1,234,567.
        for (int i = digits; i < 7; ++i) {
            ticks *= 10;
        }
        return ticks;
    }

  private:
    std::string_view _text;
    std::size_t _at = 0;
};

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // The signed tests catch zero and negative values that the casts above would disguise; ok()
    // knows month lengths and leap years, so 29 February passes in 2024 but not in 2023.
    if (month < 1 || day < 1 || !date.ok()) {
        return std::nullopt;
    }
    const int64_t dayCount = (sys_days{date} - kEpoch).count();
    const int64_t seconds = (static_cast<int64_t>(hour) * 60 + minute) * 60 + second;
    return DateTime(dayCount * kTicksPerDay + seconds * kTicksPerSecond, kind);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point time, DateTimeKind kind) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    // floor keeps times before 1970 on the right tick.
    const int64_t sinceUnix = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    return DateTime(kUnixEpochTicks + sinceUnix, kind);
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    using Clock = std::chrono::system_clock;
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    // The floor of the earliest time point can lie just below it, and one tick more brings it back
    // in range. On a nanosecond clock the minimum, -9223372036854775808, floors to
    // -92233720368547759 ticks, which would overflow when multiplied by 100; -92233720368547758
    // fits.
    constexpr auto kMin = std::chrono::floor<Ticks>(Clock::time_point::min().time_since_epoch()).count() + 1;
    constexpr auto kMax = std::chrono::floor<Ticks>(Clock::time_point::max().time_since_epoch()).count() - 1;
    int64_t sinceUnix = _ticks - kUnixEpochTicks;
    // Clamp before the cast, as year 1 or 9999 is far beyond what a 64-bit nanosecond count can
    // hold.
    sinceUnix = sinceUnix < kMin ? kMin : (sinceUnix > kMax ? kMax : sinceUnix);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks{sinceUnix}));
}

int DateTime::year() const {
    return static_cast<int>(Date(_ticks).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(Date(_ticks).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(Date(_ticks).day()));
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Beyond the calendar either way the result clamps; the double test also catches NaN.
    if (!(delta > -static_cast<double>(kMaxTicks) - 1.0)) {
        return DateTime(0, _kind);
    }
    if (!(delta < static_cast<double>(kMaxTicks) + 1.0)) {
        return DateTime(kMaxTicks, _kind);
    }
    // Both terms are at most about 3.16e18 in size, so the sum fits in int64_t and the constructor
    // clamps it to the calendar.
    return DateTime(_ticks + static_cast<int64_t>(delta), _kind);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps small differences exact; a double can't hold every tick
    // count of a present-day date.
    return static_cast<double>(_ticks - earlier._ticks) / static_cast<double>(kTicksPerSecond);
}

std::string DateTime::ToGeneralString() const {
    const int hour24 = hour();
    // Hours 0 and 12 both show as 12, told apart by AM and PM; 21 shows as 9.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    char text[40];
    std::snprintf(text, sizeof(text), "%d/%d/%04d %d:%02d:%02d %s", month(), day(), year(), hour12, minute(),
                  second(), hour24 < 12 ? "AM" : "PM");
    return text;
}

std::optional<DateTime> DateTime::ParseGeneral(std::string_view text) {
    Reader in(text);
    in.SkipSpaces();
    const auto month = in.Number(2);
    if (!month || !in.Take('/')) {
        return std::nullopt;
    }
    const auto day = in.Number(2);
    if (!day || !in.Take('/')) {
        return std::nullopt;
    }
    // The year is taken literally, with no century added: "1/2/26" is year 26.
    const auto year = in.Number(4);
    if (!year) {
        return std::nullopt;
    }
    in.SkipSpaces();
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    // A date alone skips this block and means midnight.
    if (!in.AtEnd()) {
        const auto h = in.Number(2);
        if (!h || !in.Take(':')) {
            return std::nullopt;
        }
        const auto m = in.Number(2);
        if (!m) {
            return std::nullopt;
        }
        hour = *h;
        minute = *m;
        if (in.Take(':')) {
            const auto s = in.Number(2);
            if (!s) {
                return std::nullopt;
            }
            second = *s;
            if (in.Take('.')) {
                const auto f = in.FractionTicks();
                if (!f) {
                    return std::nullopt;
                }
                fraction = *f;
            }
        }
        in.SkipSpaces();
        const bool am = in.TakeWordIgnoringCase("AM");
        const bool pm = !am && in.TakeWordIgnoringCase("PM");
        if (am || pm) {
            // With AM or PM, 12 wraps to 0 before the half day is added: 12 AM is 0, 12 PM is 12
            // and 9 PM is 21. Without either, the hour stays as read and FromParts checks it
            // against 0 to 23.
            if (hour > 12) {
                return std::nullopt;
            }
            hour = hour % 12 + (pm ? 12 : 0);
        }
        in.SkipSpaces();
        // Leftover text rejects the whole input, so a valid date followed by something else isn't
        // half accepted.
        if (!in.AtEnd()) {
            return std::nullopt;
        }
    }
    const auto date = FromParts(*year, *month, *day, hour, minute, second);
    if (!date) {
        return std::nullopt;
    }
    // fraction is below one second, so adding it can't carry into the next one or pass kMaxTicks.
    return DateTime(date->ticks() + fraction);
}

}  // namespace orb
