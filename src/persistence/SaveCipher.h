#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/storage/SaveWriter.h"

namespace orb {

// The save files' cipher for one device identifier, its key derived once; immutable, so the writer's thread
// enciphers with it while the game plays on.
class SaveCipher final : public SaveWriter::Encoder {
  public:
    explicit SaveCipher(std::string deviceId);

    const std::string& deviceId() const { return _deviceId; }

    // The Base64 cipher text of the ASCII form of plainText.
    std::optional<std::string> Encode(std::string_view plainText) const override;
    bool Decodes(std::string_view stored) const override;
    // The deciphered text of a file's content (a line break after it is tolerated); nothing when it doesn't
    // decipher with this device's key.
    std::optional<std::string> Decode(std::string_view stored) const;

    // What a file enciphered from plainText deciphers to: its ASCII form, so a save still queued reads as it
    // will once it is on disk.
    static std::string ReadBack(std::string_view plainText);
    // The content without the line break that tools writing Base64 usually end it with.
    static std::string_view WithoutLineEnd(std::string_view stored);

  private:
    std::string _deviceId;
    Aes256Cbc::Key _key;
};

}  // namespace orb
