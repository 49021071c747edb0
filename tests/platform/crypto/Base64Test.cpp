/*
 * Checks that Base64 encoding gives the exact padded text, that decoding returns the original
 * bytes, and that decoding refuses anything but strict, fully padded input.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoTestSupport.h"

namespace orb {
namespace {

struct Base64Case {
    std::string plain;
    std::string encoded;
    friend void PrintTo(const Base64Case& c, std::ostream* os) { *os << '"' << c.encoded << '"'; }
};

class Base64RoundTrip : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64RoundTrip, EncodesWithPaddingAndDecodesBack) {
    const Base64Case& c = GetParam();
    EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
    const auto decoded = Base64::Decode(c.encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
}

// RFC 4648 vectors cover every padding length; the last ones use "+" and "/".
INSTANTIATE_TEST_SUITE_P(Vectors, Base64RoundTrip,
                         testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="},
                                         Base64Case{"fo", "Zm8="}, Base64Case{"foo", "Zm9v"},
                                         Base64Case{"foobar", "Zm9vYmFy"}, Base64Case{"\xfb\xff", "+/8="},
                                         Base64Case{"???", "Pz8/"}));

// Takes in zero and the bytes above 127, which text samples miss. 256 is 3 * 85 + 1, so the
// encoded form also ends in two padding characters.
TEST(Base64, BinaryBytesRoundTrip) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64, RejectsTextThatIsNotStrictBase64) {
    // Covers missing, surplus and misplaced padding, white space at either end, a character
    // outside the alphabet and a byte above 127, which must not be used as a negative index.
    for (const char* text : {"Zg=", "Zg", "Zm9v\n", " Zm9v", "Zm9v====", "Z=g=", "=Zg=", "Zm9*", "Zm\x80v"}) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace orb
