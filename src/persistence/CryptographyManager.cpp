/*
 * Turns text into enciphered Base64 and back, and makes file names, salted hashes and random
 * passwords. Passwords, plain text and hash input first pass through ToAscii, so the ciphers and
 * hashes work on 7-bit bytes. The password overloads only derive the key and hand on to the key
 * overloads, where the work is done. A failed step comes back as an empty optional, not as an
 * exception.
 */
#include "persistence/CryptographyManager.h"

#include <algorithm>
#include <vector>

#include "platform/core/Random.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Sha256.h"

namespace orb {
namespace {

// The length of the UTF-8 sequence that starts with lead, or 0 when lead can't start one.
int SequenceLength(unsigned char lead) {
    // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so none of
    // them can lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    // F4 is the last lead byte because Unicode ends at U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

std::string CryptographyManager::ToAscii(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ascii += static_cast<char>(lead);
            ++i;
            continue;
        }
        const int length = SequenceLength(lead);
        // The length is checked against the end first, so the loop below never reads past the
        // text.
        bool wellFormed = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            // Continuation bytes have the bit form 10xxxxxx.
            wellFormed = (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) == 0x80;
        }
        ascii += '?';
        // After a broken sequence only the lead is skipped, so the next byte is judged afresh: C3
        // A9 gives one "?", while C3 41 gives "?A".
        i += wellFormed ? static_cast<std::size_t>(length) : 1;
    }
    return ascii;
}

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

CryptographyManager& CryptographyManager::instance() {
    static CryptographyManager manager;
    return manager;
}

std::array<std::uint8_t, 16> CryptographyManager::InitializationVector() {
    // "Orbsmash.save.iv" in ASCII.
    return {0x4F, 0x72, 0x62, 0x73, 0x6D, 0x61, 0x73, 0x68, 0x2E, 0x73, 0x61, 0x76, 0x65, 0x2E, 0x69, 0x76};
}

Aes256Cbc::Key CryptographyManager::KeyOf(std::string_view password) {
    // SHA-256 yields 32 bytes, just the key size AES-256 needs, whatever the password's length.
    return Sha256::Hash(ToAscii(password));
}

std::optional<std::string> CryptographyManager::EncryptString(std::string_view plainText,
                                                              std::string_view password) const {
    return EncryptString(plainText, KeyOf(password));
}

std::optional<std::string> CryptographyManager::DecryptString(std::string_view cipherText,
                                                              std::string_view password) const {
    return DecryptString(cipherText, KeyOf(password));
}

std::optional<std::string> CryptographyManager::EncryptString(std::string_view plainText,
                                                              const Aes256Cbc::Key& key) const {
    const std::string ascii = ToAscii(plainText);
    // Bytes only views the string, so ascii must live until the call is over.
    const auto cipher = Aes256Cbc::Encrypt(key, InitializationVector(), Bytes(ascii));
    if (!cipher) {
        return std::nullopt;
    }
    return Base64::Encode(*cipher);
}

std::optional<std::string> CryptographyManager::DecryptString(std::string_view cipherText,
                                                              const Aes256Cbc::Key& key) const {
    const auto cipher = Base64::Decode(cipherText);
    if (!cipher) {
        return std::nullopt;
    }
    const auto plain = Aes256Cbc::Decrypt(key, InitializationVector(), *cipher);
    if (!plain) {
        return std::nullopt;
    }
    std::string text(plain->begin(), plain->end());
    // The cast matters where char is signed: there a byte above 127 is negative and would never
    // compare greater.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }, '?');
    return text;
}

std::string CryptographyManager::ToBase64(std::string_view str) const {
    std::string name = Base64::Encode(str);
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

std::string CryptographyManager::PassCryptography(std::string_view data) const {
    std::string salted(data);
    // The salt's place at the end is part of the result; moving it would change the hashes.
    salted += _dataSalt;
    return CalculateMD5Hash(salted);
}

std::string CryptographyManager::GetSolt() const {
    return std::string(_passwSalt);
}

std::string CryptographyManager::GeneratePassword() const {
    std::string password;
    for (int i = 0; i < 8; ++i) {
        // The size is passed as the upper bound, so the index stays inside the alphabet only
        // because Range excludes that bound for integers.
        password += _passwordDictionary[static_cast<std::size_t>(
            Random::Range(0, static_cast<int32_t>(_passwordDictionary.size())))];
    }
    return password;
}

std::string CryptographyManager::CalculateMD5Hash(std::string_view input) const {
    return StringComposer(Md5::Hash(ToAscii(input)));
}

std::string CryptographyManager::StringComposer(std::span<const std::uint8_t> hash) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(hash.size() * 2);
    for (const std::uint8_t byte : hash) {
        // High half first, two digits for each byte: 0xA7 becomes "A7" and 0x05 becomes "05", so
        // 16 bytes of MD5 give 32 characters.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace orb
