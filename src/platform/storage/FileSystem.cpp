/*
 * Passes each call straight to POSIX and turns its -1 and errno into a plain result, so callers
 * never read errno themselves.
 */
#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace orb {
namespace {

class PosixFileSystem final : public FileSystem {
  public:
    int CreateExclusive(const std::filesystem::path& file, int& fd) override {
        // An existing file gives EEXIST and is left untouched; on failure fd is -1.
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        return fd < 0 ? errno : 0;
    }
    int Write(int fd, std::string_view data, std::size_t& written) override {
        written = 0;
        ssize_t got = 0;
        do {
            // Only an interrupted call is repeated. A short write counts as success: if 4 of 10
            // bytes go out, the result is 0 with written at 4, and the caller must send the other
            // 6.
            got = ::write(fd, data.data(), data.size());
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            return errno;
        }
        written = static_cast<std::size_t>(got);
        return 0;
    }
    int Sync(int fd) override { return ::fsync(fd) != 0 ? errno : 0; }
    // Not repeated on EINTR, since on Linux the descriptor is already released and its number may
    // belong to another file.
    int Close(int fd) override { return ::close(fd) != 0 ? errno : 0; }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
    }
    // Unlike Rename, this fails with EEXIST when the target exists instead of replacing it.
    int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::link(from.c_str(), to.c_str()) != 0 ? errno : 0;
    }
    int Unlink(const std::filesystem::path& file) override { return ::unlink(file.c_str()) != 0 ? errno : 0; }
    int SyncFolder(const std::filesystem::path& folder) override {
        // A bare file name has an empty parent path, which stands for the working directory.
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return errno;
        }
        const int result = ::fsync(fd) != 0 ? errno : 0;
        ::close(fd);
        return result;
    }
};

}  // namespace

FileSystem& FileSystem::Posix() {
    // Never destroyed: the save writer's thread may still use it while the process ends.
    static PosixFileSystem* posix = new PosixFileSystem();
    return *posix;
}

}  // namespace orb
