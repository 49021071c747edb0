#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orb {

// AES with a 256-bit key in CBC mode with PKCS#7 padding, for enciphering save files.
class Aes256Cbc {
  public:
    using Key = std::array<std::uint8_t, 32>;
    using Iv = std::array<std::uint8_t, 16>;

    // Always a whole number of blocks (an empty input gives one block of padding); nothing only when
    // OpenSSL itself fails.
    static std::optional<std::vector<std::uint8_t>> Encrypt(const Key& key, const Iv& iv,
                                                            std::span<const std::uint8_t> plain);
    // Nothing when the input is not a whole, non-zero number of blocks or the padding is wrong after
    // deciphering, which is what a wrong key or damaged data usually gives.
    static std::optional<std::vector<std::uint8_t>> Decrypt(const Key& key, const Iv& iv,
                                                            std::span<const std::uint8_t> cipher);
};

}  // namespace orb
