#pragma once

#include "platform/device/DateTime.h"

namespace orb {

// A source of the current UTC date and time; the game asks WallClock::Current() so tests can set the date.
class IWallClock {
  public:
    virtual ~IWallClock() = default;
    virtual DateTime UtcNow() const = 0;
};

// The operating system's clock.
class SystemWallClock final : public IWallClock {
  public:
    DateTime UtcNow() const override;
};

// A clock that stands still until a test sets or moves it.
class ManualWallClock final : public IWallClock {
  public:
    explicit ManualWallClock(DateTime start) : _now(start.ticks(), DateTimeKind::Utc) {}
    DateTime UtcNow() const override { return _now; }
    void Set(DateTime now) { _now = DateTime(now.ticks(), DateTimeKind::Utc); }
    void Advance(double seconds) { _now = _now.AddSeconds(seconds); }

  private:
    DateTime _now;
};

// The process-wide clock the game reads.
class WallClock {
  public:
    static IWallClock& Current();
    // The caller keeps clock alive while it is current; nullptr restores the system clock.
    static void SetCurrent(IWallClock* clock);
    static DateTime UtcNow() { return Current().UtcNow(); }
};

}  // namespace orb
