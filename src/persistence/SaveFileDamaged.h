#pragma once

#include <stdexcept>
#include <string>

namespace orb {

// Thrown by the save store when a save file exists but can't be read back: it can't be deciphered (another
// device, damaged bytes) or its text isn't what the value's type stores. Names the key so the caller can set
// the file aside.
class SaveFileDamaged : public std::runtime_error {
  public:
    SaveFileDamaged(const std::string& key, const std::string& reason)
        : std::runtime_error("Save file for key '" + key + "' is damaged: " + reason), _key(key) {}

    const std::string& key() const { return _key; }

  private:
    std::string _key;
};

}  // namespace orb
