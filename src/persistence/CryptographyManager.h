#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Aes256Cbc.h"

namespace orb {

// Enciphers save files with a key derived from a password, names files after their keys, and offers the
// salted hashes and random passwords that other parts of the game use.
class CryptographyManager {
  public:
    static CryptographyManager& instance();

    // AES-256-CBC with PKCS#7 over the ASCII form of plainText (every non-ASCII character becomes "?"),
    // keyed by the SHA-256 of the ASCII form of password, with a fixed IV; Base64 of the result. Nothing
    // only when OpenSSL fails.
    std::optional<std::string> EncryptString(std::string_view plainText, std::string_view password) const;
    // The reverse; bytes above 127 come back as "?". Nothing for text that isn't Base64, a wrong password
    // or damaged padding.
    std::optional<std::string> DecryptString(std::string_view cipherText, std::string_view password) const;
    // The same with the key already derived from the password, for callers that cipher often with one.
    static Aes256Cbc::Key KeyOf(std::string_view password);
    std::optional<std::string> EncryptString(std::string_view plainText, const Aes256Cbc::Key& key) const;
    std::optional<std::string> DecryptString(std::string_view cipherText, const Aes256Cbc::Key& key) const;
    // The file name of a storage key: Base64 of its UTF-8 bytes with every "/" replaced by "-".
    std::string ToBase64(std::string_view str) const;

    // MD5 of data followed by the data salt, as 32 upper-case hex digits.
    std::string PassCryptography(std::string_view data) const;
    std::string GetSolt() const;
    // 8 characters drawn uniformly from the password alphabet.
    std::string GeneratePassword() const;

    // The text with every character outside 7-bit ASCII as "?": one per well-formed UTF-8 sequence, and one
    // per byte that isn't part of one. This is what gets enciphered.
    static std::string ToAscii(std::string_view text);

    // The IV of every save file, built on each call rather than kept in memory.
    static std::array<std::uint8_t, 16> InitializationVector();

  private:
    CryptographyManager() = default;

    std::string CalculateMD5Hash(std::string_view input) const;
    static std::string StringComposer(std::span<const std::uint8_t> hash);

    static constexpr std::string_view _passwordDictionary =
        "QWERTYUIOPASDFGHJKZXCVBNMqwertyuiopasdfghjkzxcvbnm0123456789L";
    static constexpr std::string_view _passwSalt = "k7r2m9q4x";
    static constexpr std::string_view _dataSalt = "v3n8c1";
};

}  // namespace orb
