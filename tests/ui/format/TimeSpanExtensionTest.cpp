/*
 * Checks the countdown text made from a TimeSpan and how spans themselves are built. A table pairs
 * spans with their expected text, covering zero, dropped leading parts, whole days and fractions.
 * A separate test builds spans from two dates and from seconds, including values that do not fit.
 */
#include <gtest/gtest.h>

#include "ui/format/TimeSpanExtension.h"

namespace orb {
namespace {

struct CountdownCase {
    TimeSpan span;
    const char* text;
};

// Shows a failing row as seconds and expected text.
void PrintTo(const CountdownCase& c, std::ostream* os) {
    *os << c.span.totalSeconds() << " s -> " << c.text;
}

class ToStringFormattedTest : public testing::TestWithParam<CountdownCase> {};

TEST_P(ToStringFormattedTest, GivesTheCountdownText) {
    EXPECT_EQ(TimeSpanExtension::ToStringFormatted(GetParam().span), GetParam().text);
}

// Leading zero parts are dropped, but zeros after the first shown part stay, and nothing is
// padded: 1 hour and 7 seconds gives 1:0:7. With four arguments the first one is days.
INSTANTIATE_TEST_SUITE_P(
    Spans, ToStringFormattedTest,
    testing::Values(CountdownCase{TimeSpan(), "0"}, CountdownCase{TimeSpan(0, 0, 42), "42"},
                    CountdownCase{TimeSpan(0, 5, 3), "5:3"}, CountdownCase{TimeSpan(1, 0, 7), "1:0:7"},
                    CountdownCase{TimeSpan(2, 15, 30), "2:15:30"},
                    CountdownCase{TimeSpan(0, 59, 59), "59:59"}, CountdownCase{TimeSpan(1, 0, 0), "1:0:0"},
                    CountdownCase{TimeSpan(0, 1, 0), "1:0"},
                    // Whole days are not shown; fractions of a second are cut off.
                    CountdownCase{TimeSpan(1, 0, 0, 5), "5"}, CountdownCase{TimeSpan(2, 3, 4, 5), "3:4:5"},
                    CountdownCase{TimeSpan::FromSeconds(59.99), "59"},
                    CountdownCase{TimeSpan::FromSeconds(3599.5), "59:59"}));

TEST(TimeSpan, ComesFromDatesAndSecondsToTheTick) {
    const DateTime start = *DateTime::FromParts(2026, 12, 22, 23, 59, 30);
    const DateTime end = *DateTime::FromParts(2026, 12, 23, 1, 2, 3);
    const TimeSpan span = TimeSpan::Between(start, end);
    EXPECT_EQ(span, TimeSpan(1, 2, 33));
    // The reversed span is minus 1:02:33, so its minutes are -2.
    EXPECT_EQ(TimeSpan::Between(end, start).minutes(), -2) << "components keep the sign";
    // One second is 10,000,000 ticks. Seconds beyond the tick range stop at the largest int64 and
    // NaN becomes 0, since converting either directly to an integer is undefined.
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).ticks(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).ticks(), 0);
}

}  // namespace
}  // namespace orb
