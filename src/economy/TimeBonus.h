#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/device/DateTime.h"
#include "platform/device/TimeSpan.h"

namespace orb {

// A booster: active for a number of seconds from a start on the UTC clock, giving multiplierBonus while
// active and multiplierDefault otherwise. Start and length are stored, so it runs on while the game is shut.
class TimeBonus {
  public:
    static constexpr const char* KEY_TIMESTART = "TimeStart";
    static constexpr const char* KEY_TIMEDELAYSECONDS = "TimeDelay";
    // The global boosters whose start is handed to the notification planner.
    static constexpr const char* NAME_SPEED_BOOSTER_GLOBAL = "_speedBoosterGlobal";
    static constexpr const char* NAME_INCOME_BOOSTER_GLOBAL = "_incomeBoosterGlobal";

    // Loads the stored period: the zero date and 0 seconds (inactive) when nothing is stored.
    TimeBonus(std::string name, float multiplier);

    const std::string& name() const { return _name; }
    float multiplierDefault() const { return _multiplierDefault; }
    float multiplierBonus() const { return _multiplierBonus; }
    const DateTime& timeStart() const { return _timeStart; }
    int32_t timeDelaySeconds() const { return _timeDelaySeconds; }

    bool isActiveNow() const;
    // Whether the period covers the UTC clock reading nowTicks: for checks that share one reading a frame.
    bool isActiveAt(int64_t nowTicks) const { return remainingTicksAt(nowTicks) > 0; }
    // End of the period minus now, at most the length of the period; negative once it is over.
    TimeSpan timeRemainig() const;
    // Whole seconds of timeRemainig, cut towards zero (clamped to the int range for a never-started booster).
    int32_t secondsRemaining() const;
    // Never given a period: inactive, with multiplierDefault, at every clock reading, so a check needn't read
    // the clock.
    bool hasNoPeriod() const { return _timeDelaySeconds <= 0; }
    float currentMultiplier() const { return isActiveNow() ? _multiplierBonus : _multiplierDefault; }
    float multiplierAt(int64_t nowTicks) const {
        return isActiveAt(nowTicks) ? _multiplierBonus : _multiplierDefault;
    }
    // multiplierAt the reading readClock() gives, asked for only when the booster has a period.
    template <class ReadClock>
    float multiplierAtReading(ReadClock&& readClock) const {
        return hasNoPeriod() ? _multiplierDefault : multiplierAt(readClock());
    }
    // The clock readings [first, end) around nowTicks at which multiplierAt gives what it gives at nowTicks,
    // while the period stays as it is.
    struct TickRange {
        int64_t first;
        int64_t end;
        bool Contains(int64_t ticks) const { return first <= ticks && ticks < end; }
    };
    TickRange steadyAround(int64_t nowTicks) const;

    // Starts a new period of seconds now, replacing a running one.
    void RenewTime(int32_t seconds);
    // Lengthens a running period by seconds, or starts one.
    void AddTime(int32_t seconds);

    // When a new period starts (RenewTime, or AddTime on an inactive booster).
    Event<> onStatusChanged;

    // Grows whenever any booster is made or its period changes: while it and the clock reading stay, every
    // booster's multiplierAt gives what it gave, so a reader may keep the value instead of asking again.
    static uint64_t revision() { return s_revision; }

  private:
    // End of the period minus nowTicks, at most the length of the period.
    int64_t remainingTicksAt(int64_t nowTicks) const {
        const int64_t length = static_cast<int64_t>(_timeDelaySeconds) * TimeSpan::kTicksPerSecond;
        // A clock set back before the start would otherwise show the whole distance to the end; the
        // booster never has more left than its length.
        return std::min(_timeStart.ticks() + length - nowTicks, length);
    }
    void Save();
    std::string KeyTimeStart() const;
    std::string KeyTimeDelay() const;

    static uint64_t s_revision;

    DateTime _timeStart;
    int32_t _timeDelaySeconds = 0;
    std::string _name;
    float _multiplierDefault = 1.0f;
    float _multiplierBonus = 2.0f;
};

}  // namespace orb
