#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) for save files and file names.
class Base64 {
  public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Nothing when the text is not strict Base64: a length that isn't a multiple of 4, a character outside
    // the alphabet, whitespace, or "=" anywhere but the last one or two places.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace orb
