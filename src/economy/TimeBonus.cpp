/*
 * Keeps a booster's period as a stored start and length, and derives everything else from those
 * two and the UTC clock. No timer ends a period: it is over once the remaining ticks reach zero.
 * RenewTime and AddTime change the period, bump the revision shared by all boosters and save.
 */
#include "economy/TimeBonus.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "economy/StoredValues.h"
#include "platform/device/WallClock.h"
#include "settings/NotificationsConroller.h"

namespace orb {

uint64_t TimeBonus::s_revision = 0;

TimeBonus::TimeBonus(std::string name, float multiplier)
    : _name(std::move(name)), _multiplierBonus(multiplier) {
    _timeStart = StoredValues::LoadDateTime(KeyTimeStart());
    _timeDelaySeconds = StoredValues::GetInt(KeyTimeDelay(), 0);
    // A new booster can bring a running period from the store, so values kept under the old
    // revision must be asked for again.
    ++s_revision;
}

bool TimeBonus::isActiveNow() const {
    return isActiveAt(WallClock::UtcNow().ticks());
}

TimeBonus::TickRange TimeBonus::steadyAround(int64_t nowTicks) const {
    constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min();
    constexpr int64_t kLatest = std::numeric_limits<int64_t>::max();
    const int64_t length = static_cast<int64_t>(_timeDelaySeconds) * TimeSpan::kTicksPerSecond;
    // Remaining time is capped at the length, so a zero or negative length is inactive at every
    // reading and one range covers the whole clock.
    if (length <= 0) {
        return {kEarliest, kLatest};
    }
    // With a positive length the booster is active exactly before the end of its period, whichever way the
    // clock moves.
    const int64_t end = _timeStart.ticks() + length;
    // With a start at second 1000 and a length of 60, a reading at 1030 gives everything before
    // 1060, and a reading at 1060 gives 1060 onwards, since the end itself is already inactive.
    return isActiveAt(nowTicks) ? TickRange{kEarliest, end} : TickRange{end, kLatest};
}

TimeSpan TimeBonus::timeRemainig() const {
    return TimeSpan(remainingTicksAt(WallClock::UtcNow().ticks()));
}

int32_t TimeBonus::secondsRemaining() const {
    const int64_t seconds = timeRemainig().ticks() / TimeSpan::kTicksPerSecond;
    // Clamped before the cast, because a start at the zero date lies further back than an int32_t
    // can count in seconds.
    if (seconds < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    if (seconds > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(seconds);
}

void TimeBonus::RenewTime(int32_t seconds) {
    _timeStart = WallClock::UtcNow();
    _timeDelaySeconds = seconds;
    ++s_revision;
    // Listeners run before Save, so they see the new period in memory while the store still holds
    // the old one.
    onStatusChanged.Invoke();
    Save();
}

// Extending keeps the start and grows only the length: 60 seconds begun 20 seconds ago plus 60
// more gives a length of 120 with 100 left. That path raises no onStatusChanged and plans no
// notification; both belong to a fresh period.
void TimeBonus::AddTime(int32_t seconds) {
    ++s_revision;
    if (isActiveNow()) {
        // Saturates rather than wrapping round to a negative length after years of stacked videos.
        const int64_t sum = static_cast<int64_t>(_timeDelaySeconds) + seconds;
        _timeDelaySeconds = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                     std::numeric_limits<int32_t>::max()));
    } else {
        _timeStart = WallClock::UtcNow();
        _timeDelaySeconds = seconds;
        if (_name == NAME_SPEED_BOOSTER_GLOBAL || _name == NAME_INCOME_BOOSTER_GLOBAL) {
            if (auto* planner = NotificationsConroller::instance()) {
                planner->PlanBoosterNotification(_name, seconds);
            }
        }
        onStatusChanged.Invoke();
    }
    Save();
}

void TimeBonus::Save() {
    StoredValues::Save(_timeStart, KeyTimeStart());
    StoredValues::SetInt(KeyTimeDelay(), _timeDelaySeconds);
}

std::string TimeBonus::KeyTimeStart() const {
    return _name + "_" + KEY_TIMESTART;
}

std::string TimeBonus::KeyTimeDelay() const {
    return _name + "_" + KEY_TIMEDELAYSECONDS;
}

}  // namespace orb
