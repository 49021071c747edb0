/*
 * Computes a 16-byte MD5 digest through RunDigest; the text overload views its characters as bytes
 * without copying them.
 */
#include "platform/crypto/Md5.h"

#include "platform/crypto/MessageDigest.h"

namespace orb {

Md5::Digest Md5::Hash(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    detail::RunDigest(EVP_md5(), bytes, digest);
    return digest;
}

Md5::Digest Md5::Hash(std::string_view bytes) {
    return Hash(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace orb
