/*
 * Checks a fixed-point decimal type through its text form and its comparisons. Parsing yields an
 * empty optional for text it refuses, so the tests check for a value before they use it, and most
 * expectations compare ToString output. That way lost digits and a changed scale show up as well
 * as a wrong value.
 */
#include <gtest/gtest.h>

#include "persistence/Decimal.h"

namespace orb {
namespace {

TEST(Decimal, TextRoundTripsWithEveryDigitAndTheScale) {
    // These reach the limits: 79228162514264337593543950335 is 2^96 - 1, the largest mantissa, and
    // the scale goes up to 28 places.
    for (const char* text : {"0", "1.50", "-0.001", "79228162514264337593543950335",
                             "-79228162514264337593543950335", "0.0000000000000000000000000001",
                             "7.9228162514264337593543950335", "-12345678901234567890.12345678"}) {
        const auto value = Decimal::Parse(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(value->ToString(), text);
    }
}

TEST(Decimal, ParsesEnUsTextWithoutExponent) {
    const std::pair<const char*, const char*> accepted[] = {
        {"1,234,567.50", "1234567.50"},
        {"  +5 ", "5"},
        {"-.5", "-0.5"},
        {"3.", "3"},
        // Past 28 places the rest rounds half to even.
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000251", "0.0000000000000000000000000003"},
        {"1.23456789012345678901234567895", "1.2345678901234567890123456790"},
        // Past 29 significant digits as well.
        {"12345678901234567890.1234567895", "12345678901234567890.123456790"},
    };
    for (const auto& [text, expected] : accepted) {
        const auto value = Decimal::Parse(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(value->ToString(), expected) << text;
    }
    // The last text is one above the largest mantissa. It has no fraction digits that rounding
    // could drop, so it is refused.
    for (const char* text : {"", "-", ".", "1e5", "1E+5", "abc", "1.2.3", ",1", "1.5,0", "1 2",
                             "79228162514264337593543950336"}) {
        EXPECT_FALSE(Decimal::Parse(text).has_value()) << text;
    }
}

TEST(Decimal, ComparesByValue) {
    const auto d = [](const char* text) { return *Decimal::Parse(text); };
    // 1.5 and 1.5000 differ in mantissa and scale, 15 at 1 against 15000 at 4, yet count as equal.
    EXPECT_EQ(d("1.5"), d("1.5000"));
    EXPECT_EQ(d("-0.00"), Decimal());
    EXPECT_LT(d("-1.5"), d("-1.4"));
    EXPECT_LT(d("-0.5"), d("0.1"));
    EXPECT_LT(d("79228162514264337593543950334"), d("79228162514264337593543950335"));
    EXPECT_GT(d("1.0000000000000000000000000001"), d("1"));
    // A scale of 29 is one past the limit, whatever the mantissa.
    EXPECT_FALSE(Decimal::FromParts(1, 29).has_value());
    EXPECT_FALSE(Decimal::FromParts(Decimal::kMaxMantissa + 1, 0).has_value());
}

}  // namespace
}  // namespace orb
