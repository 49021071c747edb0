#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace orb::test {

// Another file system (the real one unless given), except that every sync waits until Release, so a backlog
// of saves builds up behind the writer as it does on a slow phone's flash; it notes the name of every file
// replaced, in order (the previous copies kept in "backup" left out).
class HeldFileSystem final : public FileSystem {
  public:
    explicit HeldFileSystem(FileSystem& inner = Posix()) : _inner(inner) {}

    int CreateExclusive(const std::filesystem::path& file, int& fd) override {
        return _inner.CreateExclusive(file, fd);
    }
    int Write(int fd, std::string_view data, std::size_t& written) override {
        return _inner.Write(fd, data, written);
    }
    int Sync(int fd) override {
        std::unique_lock lock(_mutex);
        _held.wait(lock, [this] { return _released; });
        return _inner.Sync(fd);
    }
    int Close(int fd) override { return _inner.Close(fd); }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (to.parent_path().filename() != "backup") {
            std::lock_guard lock(_mutex);
            _replaced.push_back(to.filename().string());
        }
        return _inner.Rename(from, to);
    }
    int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return _inner.Link(from, to);
    }
    int Unlink(const std::filesystem::path& file) override { return _inner.Unlink(file); }
    int SyncFolder(const std::filesystem::path& folder) override { return _inner.SyncFolder(folder); }

    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _held.notify_all();
    }
    std::vector<std::string> replaced() {
        std::lock_guard lock(_mutex);
        return _replaced;
    }

  private:
    FileSystem& _inner;
    std::mutex _mutex;
    std::condition_variable _held;
    bool _released = false;
    std::vector<std::string> _replaced;
};

}  // namespace orb::test
