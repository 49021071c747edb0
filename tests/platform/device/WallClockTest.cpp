/*
 * Checks that the shared wall clock can be swapped for one moved by hand, and that null brings the
 * system's time back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/WallClock.h"

namespace orb {
namespace {

TEST(WallClock, TestsSetAndMoveTheCurrentClock) {
    ManualWallClock clock(*DateTime::FromParts(2026, 12, 22, 21, 5, 7));
    WallClock::SetCurrent(&clock);
    EXPECT_EQ(WallClock::UtcNow().ToGeneralString(), "12/22/2026 9:05:07 PM");
    EXPECT_EQ(WallClock::UtcNow().kind(), DateTimeKind::Utc);
    clock.Advance(3 * 3600);
    EXPECT_EQ(WallClock::UtcNow().ToGeneralString(), "12/23/2026 12:05:07 AM");
    clock.Set(*DateTime::FromParts(2030, 1, 1));
    EXPECT_EQ(WallClock::UtcNow().year(), 2030);

    // The manual clock is a local variable, so the shared pointer to it must be dropped before the
    // test returns.
    WallClock::SetCurrent(nullptr);
    const DateTime system = DateTime::FromTimePoint(std::chrono::system_clock::now());
    EXPECT_LT(std::abs(WallClock::UtcNow().SecondsSince(system)), 5.0);
    EXPECT_EQ(WallClock::UtcNow().kind(), DateTimeKind::Utc);
}

}  // namespace
}  // namespace orb
