#include "persistence/DoubleText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orb {

std::string DoubleText::Format(double value) {
    // to_chars in general form with precision 15 is printf's %.15g without its dependence on the C locale.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 15);
    std::string formatted(text, result.ptr);
    for (char& c : formatted) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return formatted;
}

std::optional<double> DoubleText::Parse(std::string_view text) {
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    // The text is rebuilt without sign and group separators into the plain form from_chars reads.
    bool negative = false;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    std::string plain;
    bool mantissaDigit = false;
    for (; at < text.size() && (isDigit(text[at]) || (text[at] == ',' && mantissaDigit)); ++at) {
        if (text[at] != ',') {
            plain += text[at];
            mantissaDigit = true;
        }
    }
    if (at < text.size() && text[at] == '.') {
        plain += text[at++];
        for (; at < text.size() && isDigit(text[at]); ++at) {
            plain += text[at];
            mantissaDigit = true;
        }
    }
    if (!mantissaDigit) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        plain += text[at++];
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            plain += text[at++];
        }
        bool exponentDigit = false;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            plain += text[at];
            exponentDigit = true;
        }
        if (!exponentDigit) {
            return std::nullopt;
        }
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    const char* end = plain.data() + plain.size();
    double value = 0.0;
    auto result = std::from_chars(plain.data(), end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // 15 digits round the largest double up to 1.79769313486232E+308, just past it; that text and
        // anything below it reads as the largest double, so the biggest balances survive a save.
        long double wide = 0.0L;
        result = std::from_chars(plain.data(), end, wide);
        if (result.ec == std::errc() && wide > 1.0L && wide <= 1.79769313486232e308L) {
            value = std::numeric_limits<double>::max();
        } else if (result.ec == std::errc() && wide < 1.0L) {
            value = 0.0;  // below the smallest subnormal
        } else {
            return std::nullopt;
        }
    }
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace orb
