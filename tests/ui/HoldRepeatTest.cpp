/*
 * Feeds a hold-to-repeat timer with computed frame times instead of a real clock and checks when
 * it fires: after 0.6 s of holding, then every 0.1 s until released.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/HoldRepeat.h"

namespace orb::test {
namespace {

// Frames of 1/60 s from 0 until `until`: the times at which a repeat fired.
std::vector<double> Fired(HoldRepeat& hold, double from, double until, double releaseAt = 1e9) {
    std::vector<double> fired;
    for (int frame = 1;; ++frame) {
        const double now = from + frame / 60.0;
        if (now > until) {
            return fired;
        }
        // The release comes before Advance, so the frame that releases cannot fire as well.
        if (now >= releaseAt && hold.isPressed()) {
            hold.Release();
        }
        if (hold.Advance(now)) {
            fired.push_back(now);
        }
    }
}

TEST(HoldRepeat, FirstRepeatAtSixTenthsThenEveryTenth) {
    HoldRepeat hold;
    hold.Press(0.0);
    // Ending at 0.95 leaves room on both sides of the repeats at 0.9 and 1.0, so rounding cannot
    // change the count of four.
    const std::vector<double> fired = Fired(hold, 0.0, 0.95);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_NEAR(fired[0], 0.6, 1e-9);
    EXPECT_NEAR(fired[1] - fired[0], 0.1, 1e-9);
    EXPECT_NEAR(fired[3], 0.9, 1e-9);
}

TEST(HoldRepeat, AReleaseOrAShortPressNeverRepeats) {
    HoldRepeat hold;
    hold.Press(0.0);
    EXPECT_TRUE(Fired(hold, 0.0, 2.0, 0.55).empty());
    EXPECT_EQ(hold.repeats(), 0);
}

TEST(HoldRepeat, ARePressStartsOverFromItsOwnTimeWithOneRepeatOnly) {
    HoldRepeat hold;
    hold.Press(0.0);
    Fired(hold, 0.0, 0.3, 0.2);
    hold.Press(0.3);
    // Counted from the second press at 0.3, the repeats fall at 0.9 and 1.0; a leftover of the
    // first press would add one near 0.6.
    const std::vector<double> fired = Fired(hold, 0.3, 1.05);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0], 0.9, 1e-9);
    EXPECT_NEAR(fired[1], 1.0, 1e-9);
}

}  // namespace
}  // namespace orb::test
