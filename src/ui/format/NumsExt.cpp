#include "ui/format/NumsExt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "persistence/Decimal.h"

namespace orb {
namespace {

constexpr std::array<std::string_view, 19> kSuffixes = {
    "", "K", "M", "B", "T", "P", "E", "Z", "Y", "KY", "MY", "GY", "TY", "PY", "EY", "ZY", "YY", "KYY", "MYY"};
constexpr int kGoogolThousands = 100;
constexpr int kSignificantDigits = 15;

// The shortened text as it is put together: never longer than a sign, 15 digits, a point and a suffix, so it
// is built on the stack and becomes a string once (short enough for the string's own buffer).
class ShortText {
  public:
    ShortText& operator+=(char c) {
        if (_size < _data.size()) {
            _data[_size++] = c;
        }
        return *this;
    }
    ShortText& operator+=(std::string_view text) {
        const std::size_t count = std::min(text.size(), _data.size() - _size);
        std::memcpy(_data.data() + _size, text.data(), count);
        _size += count;
        return *this;
    }
    std::string str() const { return std::string(_data.data(), _size); }

  private:
    // Only the first _size characters are ever read, so the rest is left as it is.
    std::array<char, 48> _data;
    std::size_t _size = 0;
};

void AppendSuffix(ShortText& out, int thousands) {
    if (thousands < static_cast<int>(kSuffixes.size())) {
        out += kSuffixes[static_cast<std::size_t>(thousands)];
    } else if (thousands == kGoogolThousands) {
        out += "Googol";
    } else {
        out += "x10^";
        std::array<char, 12> count{};
        const auto written = std::to_chars(count.data(), count.data() + count.size(), thousands);
        out += std::string_view(count.data(), static_cast<std::size_t>(written.ptr - count.data()));
    }
}

// Appends value with at most `decimals` decimal places, no leading or trailing zeros. The digits come from
// the 15-significant-digit form and are rounded half away from zero, so 1.005 shows as 1.01 although its
// binary value lies just below.
void AppendRounded(ShortText& out, double value, int decimals) {
    // "d.dddddddddddddde+XX": the correctly rounded 15 digits, without going through printf.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    const char* p = text.data();
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    // digits[k] stands for 10^(exponent + 1 - k); digits[0] is a spare place for a carry out of the first.
    std::array<char, kSignificantDigits + 1> digits{};
    digits[0] = '0';
    digits[1] = *p++;
    ++p;  // the point
    for (std::size_t k = 2; k <= kSignificantDigits; ++k) {
        digits[k] = *p++;
    }
    ++p;  // 'e'
    const bool exponentNegative = *p == '-';
    int exponent = 0;
    std::from_chars(p + 1, written.ptr, exponent);
    if (exponentNegative) {
        exponent = -exponent;
    }

    // The last place shown is 10^-decimals.
    const int last = exponent + 1 + decimals;
    if (last < 0) {
        return;
    }
    int count = kSignificantDigits;
    if (last < kSignificantDigits) {
        count = last;
        if (digits[static_cast<std::size_t>(last + 1)] >= '5') {
            int k = last;
            // digits[0] is '0', so the carry stops there at the latest.
            while (k > 0 && digits[static_cast<std::size_t>(k)] == '9') {
                digits[static_cast<std::size_t>(k)] = '0';
                --k;
            }
            ++digits[static_cast<std::size_t>(k)];
        }
    }
    int highest = 0;
    while (highest <= count && digits[static_cast<std::size_t>(highest)] == '0') {
        ++highest;
    }
    if (highest > count) {
        return;  // rounds to zero: "#" shows nothing at all
    }
    int lowest = count;
    while (digits[static_cast<std::size_t>(lowest)] == '0') {
        --lowest;
    }
    const int highestPower = exponent + 1 - highest;
    const int lowestPower = exponent + 1 - lowest;
    auto digitAt = [&](int power) {
        const int k = exponent + 1 - power;
        return k >= 0 && k <= count ? digits[static_cast<std::size_t>(k)] : '0';
    };
    if (negative) {
        out += '-';
    }
    for (int power = highestPower; power >= 0; --power) {
        out += digitAt(power);
    }
    if (lowestPower < 0) {
        out += '.';
        for (int power = -1; power >= lowestPower; --power) {
            out += digitAt(power);
        }
    }
}

// The same digits as AppendRounded for a value whose shown places fit in an integer well below 10^15,
// without the 15-digit conversion (the amounts on screen are shortened every frame). Returns false where
// the two could disagree: a value within a hair of half a shown place, whose 15-digit form decides.
bool AppendRoundedQuickly(ShortText& out, double value, int decimals) {
    constexpr double kScales[] = {1.0, 10.0, 100.0};
    const double magnitude = std::abs(value);
    const double scaled = magnitude * kScales[decimals];
    if (!(scaled < 1e7)) {
        return false;
    }
    // Truncation is the floor here (0 <= scaled < 10^7), without a call.
    const auto wholePlaces = static_cast<int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(wholePlaces);
    // The 15-digit form and the multiplication each move the value by far less than this.
    if (std::abs(fraction - 0.5) < 1e-6) {
        return false;
    }
    int64_t places = wholePlaces + (fraction > 0.5 ? 1 : 0);
    if (places == 0) {
        return true;  // rounds to zero: "#" shows nothing at all
    }
    // Trailing zeros of the decimal places are not shown.
    while (decimals > 0 && places % 10 == 0) {
        places /= 10;
        --decimals;
    }
    std::array<char, 24> digits;
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), places);
    const auto length = static_cast<int>(written.ptr - digits.data());
    if (value < 0.0) {
        out += '-';
    }
    const int integerDigits = length - decimals;
    if (integerDigits <= 0) {
        out += '0';
    } else {
        out += std::string_view(digits.data(), static_cast<std::size_t>(integerDigits));
    }
    if (decimals > 0) {
        out += '.';
        for (int i = integerDigits; i < 0; ++i) {
            out += '0';
        }
        const int from = std::max(0, integerDigits);
        out += std::string_view(digits.data() + from, static_cast<std::size_t>(length - from));
    }
    return true;
}

std::string ShortenWith(double value, bool quickly) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "∞" : "-∞";
    }
    int thousands = 0;
    while (value >= 1000.0) {
        value /= 1000.0;
        ++thousands;
    }
    int decimals = 0;
    if (thousands > 0) {
        decimals = value < 10.0 ? 2 : (value < 100.0 ? 1 : 0);
    }
    ShortText out;
    if (!quickly || !AppendRoundedQuickly(out, value, decimals)) {
        AppendRounded(out, value, decimals);
    }
    AppendSuffix(out, thousands);
    return out.str();
}

}  // namespace

std::string NumsExt::Shorten(double value) {
    return ShortenWith(value, true);
}

std::string NumsExt::ShortenBy15Digits(double value) {
    return ShortenWith(value, false);
}

std::string DecimalExtension::ToStringShorten(const Decimal& value) {
    // The exact decimal text read back gives the nearest double, as a decimal-to-double conversion does.
    const std::string text = value.ToString();
    double converted = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), converted);
    return NumsExt::Shorten(converted);
}

}  // namespace orb
