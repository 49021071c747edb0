#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orb {

__extension__ typedef __int128 Int128;

// A base-10 number with up to 29 significant digits: a 96-bit integer and a scale of 0 to 28 decimal
// places, which it keeps (1.50 stays "1.50"). Offered by the save store for exact amounts.
class Decimal {
  public:
    static constexpr int kMaxScale = 28;
    // 2^96 - 1, the largest magnitude of the mantissa.
    static constexpr Int128 kMaxMantissa = (static_cast<Int128>(1) << 96) - 1;

    constexpr Decimal() = default;
    explicit constexpr Decimal(int64_t value) : _mantissa(value) {}
    // value = mantissa / 10^scale; nothing when either is out of range.
    static std::optional<Decimal> FromParts(Int128 mantissa, int scale);

    Int128 mantissa() const { return _mantissa; }
    int scale() const { return _scale; }

    // The full text form of en-US: "-" for negatives, "." before the decimal places, no group separators.
    std::string ToString() const;
    // Reads en-US text: spaces around, a leading sign, "," group separators in the whole part, "."; no
    // exponent. Digits beyond 28 decimal places or 29 significant digits are rounded half to even.
    static std::optional<Decimal> Parse(std::string_view text);

    // By value, so 1.5 equals 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }

  private:
    static int Compare(const Decimal& a, const Decimal& b);

    Int128 _mantissa = 0;
    int _scale = 0;
};

}  // namespace orb
