/*
 * Hashes known inputs with SHA-256 and MD5 and compares the digests, as lowercase hex, with
 * published values.
 */
#include <gtest/gtest.h>

#include "platform/crypto/CryptoTestSupport.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Sha256.h"

namespace orb {
namespace {

// Published test vectors (FIPS 180-2, RFC 1321).
TEST(Digest, MatchesPublishedVectors) {
    struct Case {
        std::string input;
        std::string sha256;
        std::string md5;
    };
    // The last input has 56 bytes. Both hashes add at least 9 bytes of padding and length, which
    // no longer fits one 64-byte block, so it takes the path with a second block.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
         "8215ef0796a20bcaaae116d3876c664a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::Hex(Sha256::Hash(c.input)), c.sha256) << c.input;
        EXPECT_EQ(test::Hex(Md5::Hash(c.input)), c.md5) << c.input;
    }
}

}  // namespace
}  // namespace orb
