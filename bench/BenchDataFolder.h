#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "persistence/DataManager.h"
#include "persistence/PoolManager.h"
#include "platform/device/DeviceId.h"
#include "platform/storage/DataFolder.h"

namespace orb::bench {

// A fresh data folder on the disk of the system's temporary folder, with a fixed device identifier and a
// fresh save store, for the length of one benchmark.
class BenchDataFolder {
  public:
    BenchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbsmash-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _root = pattern;
        DataFolder::SetRoot(_root);
        DeviceId::SetOverride("3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60");
        DataManager::Dispose();
    }
    ~BenchDataFolder() {
        PoolManager::DisposeAll();
        DataManager::Dispose();
        DeviceId::SetOverride("");
        DataFolder::SetRoot({});
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    const std::filesystem::path& root() const { return _root; }

  private:
    std::filesystem::path _root;
};

}  // namespace orb::bench
