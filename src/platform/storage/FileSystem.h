#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace orb {

// The few file-system calls that the save writer makes, behind an interface so tests can make any of them
// fail the way a full, read-only or broken disk does. Each returns 0 or the errno of the failure.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // A new file that must not exist yet (O_CREAT | O_EXCL), never through a symbolic link.
    virtual int CreateExclusive(const std::filesystem::path& file, int& fd) = 0;
    // Writes what it can; written says how much, which may be less than asked.
    virtual int Write(int fd, std::string_view data, std::size_t& written) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int Unlink(const std::filesystem::path& file) = 0;
    virtual int SyncFolder(const std::filesystem::path& folder) = 0;

    // The real calls; lives as long as the process.
    static FileSystem& Posix();
};

}  // namespace orb
