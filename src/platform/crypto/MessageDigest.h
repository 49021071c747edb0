#pragma once

#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace orb::detail {

// Runs one OpenSSL digest over bytes into out (whose size is the digest's size). Shared by Sha256 and Md5.
void RunDigest(const EVP_MD* type, std::span<const std::uint8_t> bytes, std::span<std::uint8_t> out);

}  // namespace orb::detail
