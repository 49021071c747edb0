/*
 * Checks the short number texts, the integer, double and decimal front ends to them, and the small
 * Lerp and Clamp helpers. Tables of value and text pairs pin down rounding, suffixes and special
 * values through one parameterised test. A sweep then compares Shorten with ShortenBy15Digits, so
 * the slower form serves as the reference for the quick route. A change to one of the two must
 * therefore keep both in agreement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "persistence/Decimal.h"
#include "ui/format/NumericHelpers.h"
#include "ui/format/NumsExt.h"

namespace orb {
namespace {

struct ShortenCase {
    double value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShortenCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ShortenCase& c, std::ostream* os) {
    *os << c.value << " -> \"" << c.text << '"';
}

class ShortenTest : public testing::TestWithParam<ShortenCase> {};

// Below 1000 and for negative amounts the text is a whole number with halves rounded away from
// zero, and a result of zero gives empty text. Past the last suffix the exponent counts thousands,
// not tens: 3e57 is 3 times 1000 to the 19th, hence 3x10^19.
TEST_P(ShortenTest, GivesTheShortText) {
    EXPECT_EQ(NumsExt::Shorten(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Examples, ShortenTest,
                         testing::Values(ShortenCase{0, ""}, ShortenCase{7.4, "7"},
                                         ShortenCase{999.5, "1000"}, ShortenCase{1000, "1K"},
                                         ShortenCase{1234, "1.23K"}, ShortenCase{12345, "12.3K"},
                                         ShortenCase{123456, "123K"}, ShortenCase{1.5e6, "1.5M"},
                                         ShortenCase{2e9, "2B"}, ShortenCase{4.56e18, "4.56E"}));

// Rounding on the 15-digit form, carries into the next digit after the suffix was chosen, zeros and signs.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ShortenTest,
    testing::Values(ShortenCase{999.4, "999"}, ShortenCase{0.4, ""}, ShortenCase{0.5, "1"},
                    ShortenCase{-0.4, ""}, ShortenCase{-0.0, ""}, ShortenCase{-999.6, "-1000"},
                    ShortenCase{-2.5, "-3"}, ShortenCase{-1234567, "-1234567"}, ShortenCase{1e-300, ""},
                    ShortenCase{999999, "1000K"}, ShortenCase{9996, "10K"}, ShortenCase{99950, "100K"},
                    ShortenCase{1500, "1.5K"}, ShortenCase{2000, "2K"}, ShortenCase{123400, "123K"},
                    ShortenCase{1005, "1.01K"},  // 1.005 lies below in binary but is 1.005 in 15 digits
                    ShortenCase{10050, "10.1K"}, ShortenCase{1.0049999e3, "1K"},
                    ShortenCase{-1e20, "-100000000000000000000"}, ShortenCase{2.5, "3"},
                    ShortenCase{123456789012345678.0, "123P"}));

// Every suffix of the table, then the thousands count past it, and the googol.
INSTANTIATE_TEST_SUITE_P(
    Suffixes, ShortenTest,
    testing::Values(ShortenCase{1.2e3, "1.2K"}, ShortenCase{1.2e6, "1.2M"}, ShortenCase{1.2e9, "1.2B"},
                    ShortenCase{1.2e12, "1.2T"}, ShortenCase{1.2e15, "1.2P"}, ShortenCase{1.2e18, "1.2E"},
                    ShortenCase{1.2e21, "1.2Z"}, ShortenCase{1.2e24, "1.2Y"}, ShortenCase{1.2e27, "1.2KY"},
                    ShortenCase{1.2e30, "1.2MY"}, ShortenCase{1.2e33, "1.2GY"}, ShortenCase{1.2e36, "1.2TY"},
                    ShortenCase{1.2e39, "1.2PY"}, ShortenCase{1.2e42, "1.2EY"}, ShortenCase{1.2e45, "1.2ZY"},
                    ShortenCase{1.2e48, "1.2YY"}, ShortenCase{1.2e51, "1.2KYY"},
                    ShortenCase{1.2e54, "1.2MYY"}, ShortenCase{3e57, "3x10^19"},
                    ShortenCase{2.5e60, "2.5x10^20"}, ShortenCase{4.5e297, "4.5x10^99"},
                    ShortenCase{1.5e300, "1.5Googol"}, ShortenCase{1.5e303, "1.5x10^101"},
                    ShortenCase{std::numeric_limits<double>::max(), "180x10^102"},
                    ShortenCase{std::nan(""), "NaN"},
                    ShortenCase{std::numeric_limits<double>::infinity(), "∞"},
                    ShortenCase{-std::numeric_limits<double>::infinity(), "-∞"}));

// The quick integer route gives the 15-digit form's text on a dense sweep: every place and suffix, the
// values just either side of half a shown place, and negative amounts.
TEST(Shorten, TheQuickRouteAgreesWithThe15DigitForm) {
    // For each scale the values run from -1 to 10 times that scale in steps of 0.0005 times it. At
    // scale 1000, step 2010 gives 1005, which sits on the half between 1K and 1.01K.
    for (double scale = 1e-3; scale < 1e12; scale *= 10.0) {
        for (int step = -2000; step <= 20000; ++step) {
            const double value = static_cast<double>(step) * 0.0005 * scale;
            // The neighbouring doubles test the rounding decision at its finest: one bit away from
            // a half, the two routes could choose different digits.
            for (const double v : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)}) {
                // ASSERT ends the sweep at the first mismatch; with 66003 comparisons per scale,
                // EXPECT could flood the output.
                ASSERT_EQ(NumsExt::Shorten(v), NumsExt::ShortenBy15Digits(v)) << v;
            }
        }
    }
}

// 2147483647 is the largest 32-bit integer and rounds up to 2.15B. The long decimal is the largest
// 96-bit value, about 79.2 times 10^27, so it reaches the KY suffix. The parse results are
// dereferenced unchecked, so these literals must stay valid decimals.
TEST(ToStringShorten, IntegersAndDecimalsShortenAsTheirDouble) {
    EXPECT_EQ(IntegerExtension::ToStringShorten(1234), "1.23K");
    EXPECT_EQ(IntegerExtension::ToStringShorten(-5), "-5");
    EXPECT_EQ(IntegerExtension::ToStringShorten(2147483647), "2.15B");
    EXPECT_EQ(DoubleExtension::ToStringShorten(12345.0), "12.3K");
    EXPECT_EQ(DecimalExtension::ToStringShorten(*Decimal::Parse("1500000.50")), "1.5M");
    EXPECT_EQ(DecimalExtension::ToStringShorten(*Decimal::Parse("0.4")), "");
    EXPECT_EQ(DecimalExtension::ToStringShorten(*Decimal::Parse("79228162514264337593543950335")), "79.2KY");
}

// Lerp does not limit its factor: 10 + (20 - 10) x 1.5 = 25, and a factor of -1 gives 0. A caller
// that needs to stay between the ends must clamp.
TEST(NumericHelpers, LerpExtrapolatesAndClampKeepsTheRange) {
    EXPECT_DOUBLE_EQ(Lerp(10, 20, 0.25f), 12.5);
    EXPECT_DOUBLE_EQ(Lerp(10, 20, 1.5f), 25);
    EXPECT_DOUBLE_EQ(Lerp(10, 20, -1.0f), 0);
    EXPECT_EQ(Clamp(-1, 0, 5), 0);
    EXPECT_EQ(Clamp(7, 0, 5), 5);
    EXPECT_EQ(Clamp(3, 0, 5), 3);
}

}  // namespace
}  // namespace orb
