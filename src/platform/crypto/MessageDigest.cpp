#include "platform/crypto/MessageDigest.h"

#include <cstdlib>

namespace orb::detail {

void RunDigest(const EVP_MD* type, std::span<const std::uint8_t> bytes, std::span<std::uint8_t> out) {
    unsigned int length = 0;
    // EVP_Digest fails only when OpenSSL can't allocate or lacks the algorithm; neither is recoverable here.
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, type, nullptr) != 1 ||
        length != out.size()) {
        std::abort();
    }
}

}  // namespace orb::detail
