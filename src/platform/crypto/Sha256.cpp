/*
 * Computes a 32-byte SHA-256 digest through RunDigest; the text overload views its characters as
 * bytes without copying them.
 */
#include "platform/crypto/Sha256.h"

#include "platform/crypto/MessageDigest.h"

namespace orb {

Sha256::Digest Sha256::Hash(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    detail::RunDigest(EVP_sha256(), bytes, digest);
    return digest;
}

Sha256::Digest Sha256::Hash(std::string_view bytes) {
    return Hash(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace orb
