#pragma once

#include <filesystem>
#include <string>

namespace orb {

// The device's unique identifier, which keys the save cipher: the same on every run on one machine.
class DeviceId {
  public:
    static constexpr const char* kFileName = "device-id";

    // From --device-id (and tests); an empty text removes the override.
    static void SetOverride(const std::string& id);
    // The override; else the trimmed content of the machine-id file when it is not empty; else 32 random
    // hex digits made once and kept in "device-id" in the data folder.
    static std::string UniqueIdentifier();
    // Tests point this at their own file; an empty path restores /etc/machine-id.
    static void SetMachineIdPath(const std::filesystem::path& path);
};

}  // namespace orb
