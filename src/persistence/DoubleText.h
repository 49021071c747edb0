#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orb {

// The text of a double in save files: the en-US general form with 15 significant digits.
class DoubleText {
  public:
    // At most 15 significant digits, trailing zeros dropped; "E", a sign and at least two exponent digits
    // when the decimal exponent is 15 or more or -5 or less ("1.23456789012346E+15", "1E-05", "0.0001").
    // Finite values only.
    static std::string Format(double value);
    // en-US text: spaces around, a leading sign, "," group separators in the whole part, ".", an exponent.
    // Nothing for anything else, including "NaN", "Infinity" and values beyond the largest double, so
    // non-finite amounts never come back from a file. The text Format gives for the largest double (which
    // rounds up past it) reads as the largest double; values below the smallest read as 0.
    static std::optional<double> Parse(std::string_view text);
};

}  // namespace orb
