#include <gtest/gtest.h>

#include <algorithm>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/CryptoTestSupport.h"

namespace orb {
namespace {

Aes256Cbc::Key KeyFromHex(std::string_view hex) {
    Aes256Cbc::Key key{};
    const auto bytes = test::FromHex(hex);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

const Aes256Cbc::Key kKey = KeyFromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Aes256Cbc::Iv kIv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The first block is NIST SP 800-38A F.2.5; the second is the PKCS#7 padding block, from
// `openssl enc -aes-256-cbc` with the same key and IV.
TEST(Aes256Cbc, MatchesTheNistVectorWithAPaddingBlock) {
    const auto plain = test::FromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = Aes256Cbc::Encrypt(kKey, kIv, plain);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(test::Hex(*cipher), "f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0");
    EXPECT_EQ(Aes256Cbc::Decrypt(kKey, kIv, *cipher), plain);
}

TEST(Aes256Cbc, PadsEveryLengthToWholeBlocks) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const std::vector<std::uint8_t> plain(length, 0x41);
        const auto cipher = Aes256Cbc::Encrypt(kKey, kIv, plain);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Aes256Cbc::Decrypt(kKey, kIv, *cipher), plain) << length;
    }
}

TEST(Aes256Cbc, DecryptFailsOnWrongKeyOrBrokenInput) {
    const auto cipher = *Aes256Cbc::Encrypt(kKey, kIv, test::Bytes("a save value of some length"));
    Aes256Cbc::Key otherKey = kKey;
    otherKey[0] ^= 1;
    // A wrong key yields valid-looking padding about once in 256 tries; this key is known not to.
    EXPECT_FALSE(Aes256Cbc::Decrypt(otherKey, kIv, cipher).has_value());
    EXPECT_FALSE(Aes256Cbc::Decrypt(kKey, kIv, std::span(cipher).first(cipher.size() - 1)).has_value());
    EXPECT_FALSE(Aes256Cbc::Decrypt(kKey, kIv, {}).has_value());
    auto damagedLastBlock = cipher;
    damagedLastBlock[damagedLastBlock.size() - 17] ^= 0x55;  // flips bits of the padding after deciphering
    EXPECT_FALSE(Aes256Cbc::Decrypt(kKey, kIv, damagedLastBlock).has_value());
}

}  // namespace
}  // namespace orb
