#pragma once

#include <cstdint>
#include <string>

namespace orb {

class Decimal;

// Shortens every amount the player sees into a few digits and a thousands suffix (1.23K, 12.3M, 999B).
class NumsExt {
  public:
    NumsExt() = delete;

    // Divides by 1000 while the value is at least 1000, then shows up to three significant places with the
    // suffix of that count ("K" ... "MYY", "Googol" for 100, otherwise "x10^" and the count). Rounding is
    // half away from zero on the value's 15-digit decimal form; a value that rounds to 0 gives "". NaN gives
    // "NaN", infinities "∞" and "-∞".
    static std::string Shorten(double value);
    // The same text always taken through the value's 15-digit decimal form, the rule Shorten's quicker
    // integer route must agree with.
    static std::string ShortenBy15Digits(double value);
};

// Shortened doubles, integers and decimals: the same text as NumsExt::Shorten of the value as a double.
struct DoubleExtension {
    static std::string ToStringShorten(double value) { return NumsExt::Shorten(value); }
};
struct IntegerExtension {
    static std::string ToStringShorten(int32_t value) { return NumsExt::Shorten(static_cast<double>(value)); }
};
struct DecimalExtension {
    static std::string ToStringShorten(const Decimal& value);
};

}  // namespace orb
