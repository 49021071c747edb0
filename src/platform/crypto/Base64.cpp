/*
 * Converts between bytes and Base64 text through OpenSSL's block functions. Decoding checks the
 * text strictly before handing it over, then trims the bytes that stand for padding. Empty input
 * gives an empty result both ways, without calling OpenSSL.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

namespace orb {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return {};
    }
    // EVP_EncodeBlock writes 4 characters per 3 bytes and a terminating NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    // The returned count leaves out the terminating NUL, so this drops it.
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    if (text.empty()) {
        return std::vector<std::uint8_t>{};
    }
    // EVP_DecodeBlock is lenient about whitespace and padding, so the text is checked here first.
    std::size_t padding = 0;
    if (text.back() == '=') {
        // The text has at least 4 characters here, so looking two from the end stays in range.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    // An "=" before the counted padding fails here too: "A===" counts 2 and stops at its second
    // character.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) {
            return std::nullopt;
        }
    }
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != bytes.size()) {
        return std::nullopt;
    }
    // OpenSSL yields 3 bytes per 4 characters, padding included: "TQ==" decodes to 3 bytes, of
    // which 1 is kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace orb
