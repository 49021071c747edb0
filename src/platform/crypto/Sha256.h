#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace orb {

// SHA-256 digests, e.g. to derive a 256-bit cipher key from a text.
class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;
    static Digest Hash(std::span<const std::uint8_t> bytes);
    static Digest Hash(std::string_view bytes);
};

}  // namespace orb
