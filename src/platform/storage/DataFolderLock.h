#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orb {

// Keeps a second game out of a data folder: an exclusive lock on "orbsmash.lock" in it, held while the
// object lives and let go by the system when the process ends, however it ends.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "orbsmash.lock";

    // Nothing, with the reason in error, when another process holds the lock or the file can't be opened.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, std::string* error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace orb
