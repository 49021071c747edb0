#include "platform/storage/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/log/Log.h"

namespace orb {
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

void LogFailure(std::string_view what, const std::filesystem::path& path, int error) {
    Log::Error(std::string(what) + " " + path.string() + ": " + ErrnoText(error));
}

// Closes the descriptor on every path out of a function.
class Descriptor {
  public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }
    // Close reports errors of delayed writes (e.g. on network file systems), so writers check it.
    int Close() {
        const int result = ::close(_fd);
        _fd = -1;
        return result;
    }

  private:
    int _fd;
};

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    Descriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) {
        ::fsync(directory.get());
    }
}

}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& file) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT) {
            LogFailure("Can't open file", file, errno);
        }
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        LogFailure("Can't read file", file, errno);
        return std::nullopt;
    }
    std::string content;
    content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // The size is only a hint; the loop reads until end of file.
    while (true) {
        if (filled == content.size()) {
            content.resize(content.size() + 4096);
        }
        const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            LogFailure("Can't read file", file, errno);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
}

std::filesystem::path TextFile::TemporaryPathOf(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += kTemporarySuffix;
    return temporary;
}

bool TextFile::WriteAtomic(const std::filesystem::path& file, std::string_view content,
                           Durability durability) {
    const std::filesystem::path temporary = TemporaryPathOf(file);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        LogFailure("Can't create file", temporary, errno);
        return false;
    }
    const auto fail = [&](std::string_view what) {
        const int error = errno;
        ::unlink(temporary.c_str());
        LogFailure(what, temporary, error);
        return false;
    };
    if (!WriteAll(fd.get(), content)) {
        return fail("Can't write file");
    }
    if (durability == Durability::Synced && ::fsync(fd.get()) != 0) {
        return fail("Can't sync file");
    }
    if (fd.Close() != 0) {
        return fail("Can't close file");
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return fail("Can't replace file " + file.string() + " with");
    }
    if (durability == Durability::Synced) {
        SyncFolder(file.parent_path());
    }
    return true;
}

int TextFile::RemoveTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return 0;
    }
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() > kTemporarySuffix.size() && name.ends_with(kTemporarySuffix) &&
            entry.is_regular_file(error) && std::filesystem::remove(entry.path(), error)) {
            ++removed;
        }
    }
    return removed;
}

std::optional<std::filesystem::path> TextFile::MoveAside(const std::filesystem::path& file,
                                                         std::string_view suffix) {
    std::filesystem::path target = file;
    target += suffix;
    std::error_code error;
    for (int attempt = 2; std::filesystem::exists(target, error) && attempt < 1000; ++attempt) {
        target = file;
        target += std::string(suffix) + "-" + std::to_string(attempt);
    }
    if (::rename(file.c_str(), target.c_str()) != 0) {
        LogFailure("Can't set aside file", file, errno);
        return std::nullopt;
    }
    return target;
}

}  // namespace orb
