#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "persistence/CryptographyManager.h"

namespace orb {
namespace {

const CryptographyManager& Crypto() {
    return CryptographyManager::instance();
}

TEST(CryptographyManager, RoundTripsAsciiAndReplacesEverythingElse) {
    for (const std::string& text :
         {std::string(), std::string("{\"value\":\"x\"}"), std::string(1000, 'z')}) {
        const auto cipher = Crypto().EncryptString(text, "device");
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(Crypto().DecryptString(*cipher, "device"), text);
    }
    // One "?" per character, whatever its UTF-8 length, and one per stray byte.
    const auto cipher = Crypto().EncryptString("a\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \x80\xc3!", "device");
    EXPECT_EQ(Crypto().DecryptString(*cipher, "device"),
              "a? ? ? ?"
              "?!");
}

TEST(CryptographyManager, OnlyTheSamePasswordDeciphers) {
    const auto cipher = *Crypto().EncryptString("{\"value\":1}", "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60");
    EXPECT_FALSE(Crypto().DecryptString(cipher, "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f61").has_value());
    EXPECT_FALSE(Crypto().DecryptString("not base64", "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60").has_value());
    // A non-ASCII password is keyed by its ASCII form, so both spellings open the file.
    const auto accented = *Crypto().EncryptString("x", "caf\xc3\xa9");
    EXPECT_EQ(Crypto().DecryptString(accented, "caf?"), "x");
}

// The MD5 was computed with `printf 'hello-worldv3n8c1' | openssl dgst -md5`.
TEST(CryptographyManager, PassCryptographyIsTheUpperCaseMd5OfDataAndSalt) {
    EXPECT_EQ(Crypto().PassCryptography("hello-world"), "144B9C62C750E377A6ADB7FD2E0D81D0");
    EXPECT_NE(Crypto().PassCryptography("hello-world"), Crypto().PassCryptography("hello-worle"));
}

TEST(CryptographyManager, SaltAndPasswordsHaveTheirForms) {
    const std::string salt = Crypto().GetSolt();
    EXPECT_EQ(salt.size(), 9u);
    for (char c : salt) {
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) ||
                    std::isdigit(static_cast<unsigned char>(c)));
    }
    // Enough draws to reach every one of the 61 characters, and nothing outside them.
    std::set<char> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string password = Crypto().GeneratePassword();
        ASSERT_EQ(password.size(), 8u);
        seen.insert(password.begin(), password.end());
    }
    EXPECT_EQ(seen.size(), 61u);
    for (char c : seen) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << static_cast<int>(c);
    }
}

}  // namespace
}  // namespace orb
