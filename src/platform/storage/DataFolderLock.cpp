/*
 * Guards a folder with flock on a file inside it. Take opens the file and locks it, and the
 * returned object owns the descriptor, whose closing frees the lock. The file itself stays on
 * disk, so its presence alone doesn't mean that a game is running.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace orb {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string* error) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) {
            *error =
                "can't open the lock file " + file.string() + ": " + std::generic_category().message(errno);
        }
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        const int code = errno;
        ::close(fd);
        if (error) {
            *error = code == EWOULDBLOCK
                         ? "another Orbsmash is already running on " + folder.string() + " (it holds " +
                               file.string() + ")"
                         : "can't lock " + file.string() + ": " + std::generic_category().message(code);
        }
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) {
            ::close(_fd);
        }
        // Leaves -1 behind, so the moved-from object closes nothing.
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

}  // namespace orb
