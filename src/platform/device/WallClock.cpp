/*
 * Gives the process one replaceable clock: SetCurrent installs a clock and Current returns it,
 * falling back to a system clock built on first use when none is installed.
 */
#include "platform/device/WallClock.h"

namespace orb {
namespace {

SystemWallClock& System() {
    static SystemWallClock clock;
    return clock;
}

IWallClock*& Installed() {
    static IWallClock* clock = nullptr;
    return clock;
}

}  // namespace

DateTime SystemWallClock::UtcNow() const {
    return DateTime::FromTimePoint(std::chrono::system_clock::now(), DateTimeKind::Utc);
}

IWallClock& WallClock::Current() {
    IWallClock* clock = Installed();
    return clock != nullptr ? *clock : System();
}

void WallClock::SetCurrent(IWallClock* clock) {
    Installed() = clock;
}

}  // namespace orb
