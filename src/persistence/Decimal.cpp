/*
 * Builds, prints, parses and compares decimals held as a 128-bit integer mantissa and a count of
 * decimal places. Parse gathers digits into a non-negative mantissa, rounds once at the end,
 * applies the sign and passes the result through FromParts, which checks both ranges. ToString
 * works from the same two fields, so trailing zeros survive a round trip.
 */
#include "persistence/Decimal.h"

#include <algorithm>
#include <cctype>

namespace orb {
namespace {

// Callers pass 0 to 28; 10^28 fits easily in 128 bits.
constexpr Int128 Pow10(int exponent) {
    Int128 value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// Needs a non-negative magnitude, since % would give negative digits. The loop body runs before
// the test, so zero yields "0".
std::string Digits(Int128 magnitude) {
    std::string digits;
    do {
        digits += static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

std::optional<Decimal> Decimal::FromParts(Int128 mantissa, int scale) {
    if (scale < 0 || scale > kMaxScale || mantissa > kMaxMantissa || mantissa < -kMaxMantissa) {
        return std::nullopt;
    }
    Decimal value;
    value._mantissa = mantissa;
    value._scale = scale;
    return value;
}

std::string Decimal::ToString() const {
    std::string digits = Digits(_mantissa < 0 ? -_mantissa : _mantissa);
    if (_scale > 0) {
        if (digits.size() <= static_cast<std::size_t>(_scale)) {
            // Pads so that one digit stays before the point: mantissa 5 with scale 3 becomes
            // "0005", then "0.005".
            digits.insert(0, static_cast<std::size_t>(_scale) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(_scale), 1, '.');
    }
    return _mantissa < 0 ? "-" + digits : digits;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Int128 mantissa = 0;
    int scale = 0;
    bool anyDigit = false;
    bool inFraction = false;
    // The first digit that didn't fit, and whether anything non-zero followed it, decide the rounding.
    int firstDropped = -1;
    bool droppedNonZero = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Group sizes aren't checked, so "1,2,3" reads as 123; a comma before the first digit or
        // after the point is refused.
        if (c == ',' && !inFraction && anyDigit) {
            continue;
        }
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        anyDigit = true;
        const int digit = c - '0';
        // Rearranged from mantissa * 10 + digit <= kMaxMantissa, so the test comes before the
        // mantissa grows. Once one digit is dropped, all later ones are too, or they would land in
        // the wrong decimal place.
        const bool fits = mantissa <= (kMaxMantissa - digit) / 10 && (!inFraction || scale < kMaxScale);
        if (firstDropped >= 0 || !fits) {
            if (!inFraction) {
                return std::nullopt;  // the whole part alone is too large
            }
            if (firstDropped < 0) {
                firstDropped = digit;
            } else {
                droppedNonZero = droppedNonZero || digit != 0;
            }
            continue;
        }
        mantissa = mantissa * 10 + digit;
        if (inFraction) {
            ++scale;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    // An exact half goes to the even neighbour: a last kept digit 2 followed by 5 stays 2, 3
    // followed by 5 becomes 4, and 2 followed by 51 becomes 3.
    if (firstDropped > 5 || (firstDropped == 5 && (droppedNonZero || mantissa % 2 == 1))) {
        if (mantissa == kMaxMantissa) {
            return std::nullopt;
        }
        ++mantissa;
    }
    return FromParts(negative ? -mantissa : mantissa, scale);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Whole parts first, then the fractions widened to 28 places, which can't overflow 128 bits.
    const Int128 wholeA = a._mantissa / Pow10(a._scale);
    const Int128 wholeB = b._mantissa / Pow10(b._scale);
    if (wholeA != wholeB) {
        return wholeA < wholeB ? -1 : 1;
    }
    // Remainders keep the mantissa's sign, so -1.5 sorts below -1.25 and -0.5 below 0.5 although
    // their whole parts match.
    const Int128 fractionA = a._mantissa % Pow10(a._scale) * Pow10(kMaxScale - a._scale);
    const Int128 fractionB = b._mantissa % Pow10(b._scale) * Pow10(kMaxScale - b._scale);
    return fractionA == fractionB ? 0 : (fractionA < fractionB ? -1 : 1);
}

}  // namespace orb
