/*
 * Turns save text into cipher text and back through the shared CryptographyManager, with a key
 * derived from the device identifier.
 */
#include "persistence/SaveCipher.h"

#include <utility>

#include "persistence/CryptographyManager.h"

namespace orb {

// The key is derived from the member, not the moved-from parameter, so _deviceId must stay
// declared before _key.
SaveCipher::SaveCipher(std::string deviceId)
    : _deviceId(std::move(deviceId)), _key(CryptographyManager::KeyOf(_deviceId)) {}

std::optional<std::string> SaveCipher::Encode(std::string_view plainText) const {
    return CryptographyManager::instance().EncryptString(plainText, _key);
}

bool SaveCipher::Decodes(std::string_view stored) const {
    return Decode(stored).has_value();
}

std::optional<std::string> SaveCipher::Decode(std::string_view stored) const {
    const std::string_view text = WithoutLineEnd(stored);
    // Content of line ends alone, such as "\r\n", counts as undecipherable.
    if (text.empty()) {
        return std::nullopt;
    }
    return CryptographyManager::instance().DecryptString(text, _key);
}

std::string SaveCipher::ReadBack(std::string_view plainText) {
    return CryptographyManager::ToAscii(plainText);
}

// Trims repeatedly, so "QUJD \r\n" gives "QUJD"; the result points into the caller's buffer.
std::string_view SaveCipher::WithoutLineEnd(std::string_view stored) {
    // The cipher text itself never ends in one.
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r' || stored.back() == ' ')) {
        stored.remove_suffix(1);
    }
    return stored;
}

}  // namespace orb
