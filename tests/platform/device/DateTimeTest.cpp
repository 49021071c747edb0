/*
 * Checks that calendar fields, tick counts, system time points and general text convert into one
 * another, losing only what the target form cannot hold. Ticks are the common measure: a date
 * built from fields supplies the expected count, and the result of a conversion, a sum or a parse
 * is held against it. Text is tested both ways by one parameterised test, while looser and
 * malformed input goes through the parser alone.
 */
#include <gtest/gtest.h>

#include "platform/device/DateTime.h"

namespace orb {
namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    // The optional is dereferenced unchecked, so callers may pass only fields that form a real
    // date.
    return *DateTime::FromParts(year, month, day, hour, minute, second);
}

TEST(DateTime, CountsTicksFromTheFirstDayOfYearOne) {
    EXPECT_EQ(DateTime().ticks(), 0);
    EXPECT_EQ(At(1, 1, 1).ticks(), 0);
    // A tick is 100 ns, so a day has 864,000,000,000 of them; 719,162 days lie before 1970, which
    // gives this count.
    EXPECT_EQ(At(1970, 1, 1).ticks(), 621'355'968'000'000'000);
    // 2000 is a leap year only because it divides by 400, so a calendar that stops at the rule for
    // centuries fails here.
    EXPECT_EQ(At(2000, 2, 29).ticks(), 630'873'792'000'000'000);
    EXPECT_EQ(At(2026, 12, 22, 21, 5, 7).ticks(), 639'335'703'070'000'000);
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).ticks(), 3'155'378'975'990'000'000);

    const DateTime date = At(2026, 12, 22, 21, 5, 7);
    EXPECT_EQ((std::array{date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second()}),
              (std::array{2026, 12, 22, 21, 5, 7}));
}

TEST(DateTime, RejectsFieldsOutOfRange) {
    // Each row breaks a single field, so a missing range check can't hide behind another one. 2026
    // is no leap year, which rules out 29 February.
    const int bad[][6] = {{0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
                          {2026, 0, 1, 0, 0, 0},  {2026, 2, 29, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
                          {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60}};
    for (const auto& f : bad) {
        EXPECT_FALSE(DateTime::FromParts(f[0], f[1], f[2], f[3], f[4], f[5]).has_value())
            << f[0] << "-" << f[1] << "-" << f[2] << " " << f[3] << ":" << f[4] << ":" << f[5];
    }
}

TEST(DateTime, ConvertsToAndFromSystemTimePoints) {
    using namespace std::chrono;
    const auto time = sys_days{2026y / December / 22} + 21h + 5min + 7s + 1234567ns;
    const DateTime date = DateTime::FromTimePoint(time);
    EXPECT_EQ(date.kind(), DateTimeKind::Utc);
    EXPECT_EQ(date.ticks(), At(2026, 12, 22, 21, 5, 7).ticks() + 12345);  // 100 ns steps, rounded down
    EXPECT_EQ(date.ToTimePoint(), time - 67ns);
    // Half a second before the epoch the count since 1970 is negative, and a whole number of ticks
    // must still come back exactly.
    const auto before1970 = sys_days{1969y / December / 31} + 23h + 59min + 59s + 500ms;
    EXPECT_EQ(DateTime::FromTimePoint(before1970).ToTimePoint(), before1970);
}

TEST(DateTime, AddsAndMeasuresSecondsAndComparesByTicksAlone) {
    const DateTime start = At(2026, 12, 31, 23, 59, 30);
    // 23:59:30 plus 45.5 s is 00:00:15.5 on 1 January, so the sum carries through every field up
    // to the year.
    const DateTime later = start.AddSeconds(45.5);
    EXPECT_EQ(later.year(), 2027);
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 45.5);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -45.5);
    EXPECT_LT(start, later);
    EXPECT_EQ(DateTime(start.ticks(), DateTimeKind::Utc), DateTime(start.ticks(), DateTimeKind::Local));
    // Sums that leave the range stop at its ends instead of wrapping round.
    EXPECT_EQ(DateTime().AddSeconds(-1).ticks(), 0);
    EXPECT_EQ(start.AddSeconds(1e300).ticks(), DateTime::kMaxTicks);
}

struct GeneralCase {
    DateTime date;
    std::string text;
    // GoogleTest finds this by argument-dependent lookup and names a failing case by its text.
    friend void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.text; }
};

class DateTimeGeneralForm : public testing::TestWithParam<GeneralCase> {};

TEST_P(DateTimeGeneralForm, WritesEnUsTextAndReadsItBack) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(c.date.ToGeneralString(), c.text);
    const auto parsed = DateTime::ParseGeneral(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->ticks(), c.date.ticks());
    EXPECT_EQ(parsed->kind(), DateTimeKind::Unspecified);
}

// The hours 0, 11, 12 and 21 cover both sides of the AM/PM change: 0 and 12 are both written as
// 12, and 21 becomes 9 PM. Only the year, minutes and seconds are padded with zeros.
INSTANTIATE_TEST_SUITE_P(Examples, DateTimeGeneralForm,
                         testing::Values(GeneralCase{At(2026, 12, 22, 21, 5, 7), "12/22/2026 9:05:07 PM"},
                                         GeneralCase{At(2026, 1, 2, 0, 0, 9), "1/2/2026 12:00:09 AM"},
                                         GeneralCase{At(2026, 7, 4, 12, 30, 0), "7/4/2026 12:30:00 PM"},
                                         GeneralCase{At(2026, 7, 4, 11, 59, 59), "7/4/2026 11:59:59 AM"},
                                         GeneralCase{DateTime(), "1/1/0001 12:00:00 AM"}));

TEST(DateTime, GeneralFormDropsTheFractionOfASecond) {
    EXPECT_EQ(At(2026, 12, 22, 21, 5, 7).AddSeconds(0.9).ToGeneralString(), "12/22/2026 9:05:07 PM");
}

TEST(DateTime, ParseAcceptsLooserFormsAndRejectsOthers) {
    const std::pair<const char*, DateTime> accepted[] = {
        {"  12/22/2026 9:05:07 pm ", At(2026, 12, 22, 21, 5, 7)},
        {"12/22/2026", At(2026, 12, 22)},
        {"12/22/2026 21:05", At(2026, 12, 22, 21, 5, 0)},
        {"12/22/2026 9:05:07.5 PM", At(2026, 12, 22, 21, 5, 7).AddSeconds(0.5)},
    };
    for (const auto& [text, expected] : accepted) {
        const auto parsed = DateTime::ParseGeneral(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->ticks(), expected.ticks()) << text;
    }
    // Some of these have the right shape but no valid meaning: 30 February, hour 13 together with
    // PM, and hour 24.
    for (const char* text : {"", "2026-12-22 21:05:07", "13/1/2026", "2/30/2026", "12/22/2026 13:00 PM",
                             "12/22/2026 9:05:07 PM x", "12/22/2026 24:00", "12/22/20261", "garbage"}) {
        EXPECT_FALSE(DateTime::ParseGeneral(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace orb
