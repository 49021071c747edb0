#include <gtest/gtest.h>

#include "tools/IncomeMeter.h"

namespace orb::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// 10 credits a second, paid a sixth of a credit every frame.
void Earn(IncomeMeter& meter, double& now, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
        now += kFrame;
        meter.Add(10.0 * kFrame);
        meter.Sample(now);
    }
}

TEST(IncomeMeter, TheLastSecondsAreNeverUnderstatedAndTheRateFollowsTheIncome) {
    IncomeMeter meter;
    double now = 0.0;
    meter.Reset(now);
    Earn(meter, now, 2.0);
    // Less history than asked for: everything so far.
    EXPECT_DOUBLE_EQ(meter.EarnedSince(now, 3.0), meter.earned());
    Earn(meter, now, 58.0);
    EXPECT_NEAR(meter.earned(), 600.0, 1e-6);
    const double last3 = meter.EarnedSince(now, 3.0);
    EXPECT_GE(last3, 30.0 - 1e-9);
    EXPECT_LE(last3, 30.0 + 10.0 * IncomeMeter::kSampleSeconds + 1e-9);
    EXPECT_NEAR(meter.RatePerSecond(now), 10.0, 0.01);

    // The income stops: the rate falls to nothing once the kept history has passed.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        now += kFrame;
        meter.Sample(now);
    }
    EXPECT_DOUBLE_EQ(meter.RatePerSecond(now), 0.0);
    EXPECT_DOUBLE_EQ(meter.EarnedSince(now, 3.0), 0.0);
}

}  // namespace
}  // namespace orb::test
