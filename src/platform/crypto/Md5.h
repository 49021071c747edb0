#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace orb {

// MD5 digests for checksums that other tools compare against; not for anything that must resist attack.
class Md5 {
  public:
    using Digest = std::array<std::uint8_t, 16>;
    static Digest Hash(std::span<const std::uint8_t> bytes);
    static Digest Hash(std::string_view bytes);
};

}  // namespace orb
