#pragma once

#include <cerrno>
#include <mutex>
#include <string>

#include "platform/storage/FileSystem.h"

namespace orb::test {

// The real file system, except that one kind of call fails the way a broken disk makes it fail. Calls on
// files whose path doesn't contain `only` (when set) are left alone.
class FaultyFileSystem final : public FileSystem {
  public:
    enum class Call { None, Create, Write, ShortWrite, Sync, Rename, Link, SyncFolder };

    void Fail(Call call, int error, std::string only = {}) {
        std::lock_guard lock(_mutex);
        _call = call;
        _error = error;
        _only = std::move(only);
    }
    void Heal() { Fail(Call::None, 0); }

    int CreateExclusive(const std::filesystem::path& file, int& fd) override {
        if (Hits(Call::Create, file)) {
            fd = -1;
            return _error;
        }
        const int error = Posix().CreateExclusive(file, fd);
        if (error == 0) {
            std::lock_guard lock(_mutex);
            _openPath = file;
        }
        return error;
    }
    int Write(int fd, std::string_view data, std::size_t& written) override {
        if (Hits(Call::Write, _openPath)) {
            written = 0;
            return _error;
        }
        // Half of what was asked; with an error, the next write fails: what a disk that fills up mid-write
        // does. Without one, every write is short, which the writer must simply carry on from.
        if (Hits(Call::ShortWrite, _openPath) && data.size() > 1) {
            Posix().Write(fd, data.substr(0, data.size() / 2), written);
            if (_error != 0) {
                Fail(Call::Write, _error, _only);
            }
            return 0;
        }
        return Posix().Write(fd, data, written);
    }
    int Sync(int fd) override { return Hits(Call::Sync, _openPath) ? _error : Posix().Sync(fd); }
    int Close(int fd) override { return Posix().Close(fd); }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Hits(Call::Rename, to) ? _error : Posix().Rename(from, to);
    }
    int Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Hits(Call::Link, from) ? _error : Posix().Link(from, to);
    }
    int Unlink(const std::filesystem::path& file) override { return Posix().Unlink(file); }
    int SyncFolder(const std::filesystem::path& folder) override {
        return Hits(Call::SyncFolder, folder) ? _error : Posix().SyncFolder(folder);
    }

  private:
    bool Hits(Call call, const std::filesystem::path& path) {
        std::lock_guard lock(_mutex);
        return _call == call && (_only.empty() || path.string().find(_only) != std::string::npos);
    }

    std::mutex _mutex;
    Call _call = Call::None;
    int _error = 0;
    std::string _only;
    std::filesystem::path _openPath;
};

}  // namespace orb::test
