/*
 * Reads, replaces and appends to files so that a reader or a crash doesn't meet a half-written
 * replacement. Both ways of replacing write a uniquely named temporary beside the target and
 * rename it into place. ReplaceDurably works through a FileSystem and returns its failure, while
 * WriteAtomic calls the system directly and logs. AppendLine writes in place instead, and
 * RemoveTemporaries clears what an interrupted replacement left behind.
 */
#include "platform/storage/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"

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
    // Takes ownership of fd. A negative one from a failed open is allowed and is not closed.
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
        // Cleared even when close fails, so the destructor can't close a number that another open
        // has been given since.
        _fd = -1;
        return result;
    }

  private:
    int _fd;
};

// A write may take only part: of 10000 bytes, 4096 go out and the loop goes on with 5904. On
// false, errno still tells why, and the caller reads it.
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

// A rename changes the folder, so the folder needs its own sync for the new name to survive a
// power cut. An empty path, from a bare file name, means the working directory.
void SyncFolder(const std::filesystem::path& folder) {
    Descriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) {
        ::fsync(directory.get());
    }
}

}  // namespace

TextFile::ReadResult TextFile::ReadChecked(const std::filesystem::path& file) {
    ReadResult result;
    const auto unreadable = [&](std::string problem) {
        result.status = ReadResult::Status::Unreadable;
        result.problem = std::move(problem);
        return result;
    };
    // O_NOFOLLOW makes a link at the end of the path fail with ELOOP. O_NONBLOCK keeps a named
    // pipe from holding up the open until a writer comes; the type check below then refuses it.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return result;
        }
        return unreadable(errno == ELOOP ? "it is a symbolic link" : ErrnoText(errno));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd.get(), &info) != 0) {
        return unreadable(ErrnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return unreadable(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
    }
    std::string& content = result.content;
    content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // The size is only a hint; the loop reads until end of file.
    while (true) {
        // Reading into no space returns 0, which would look like the end. A 100-byte file fills
        // its 100 bytes, grows to 4196, reads 0 and is cut back to 100; an empty one starts with
        // 4096.
        if (filled == content.size()) {
            content.resize(content.size() + 4096);
        }
        const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return unreadable(ErrnoText(errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    result.status = ReadResult::Status::Ok;
    return result;
}

std::optional<std::string> TextFile::Read(const std::filesystem::path& file) {
    ReadResult result = ReadChecked(file);
    if (result.status == ReadResult::Status::Unreadable) {
        Log::Error("Can't read file " + file.string() + ": " + result.problem);
    }
    if (result.status != ReadResult::Status::Ok) {
        return std::nullopt;
    }
    return std::move(result.content);
}

std::string TextFile::WriteFailure::Describe() const {
    return step + ": " + ErrnoText(error);
}

// The order carries the guarantee: write and sync the temporary, keep the old generation, rename,
// then sync the folders. Until the last rename of the temporary, a failure leaves the current file
// as it was.
std::optional<TextFile::WriteFailure> TextFile::ReplaceDurably(FileSystem& fs,
                                                               const std::filesystem::path& file,
                                                               std::string_view content,
                                                               const std::filesystem::path* previous) {
    const std::filesystem::path temporary = TemporaryPathOf(file);
    int fd = -1;
    if (const int error = fs.CreateExclusive(temporary, fd); error != 0) {
        return WriteFailure{"can't create " + temporary.string(), error};
    }
    const auto fail = [&](std::string step, int error) {
        fs.Unlink(temporary);
        return WriteFailure{std::move(step) + " " + temporary.string(), error};
    };
    for (std::string_view rest = content; !rest.empty();) {
        std::size_t written = 0;
        int error = fs.Write(fd, rest, written);
        if (error == 0 && written == 0) {
            error = ENOSPC;  // a write that makes no progress would loop for ever
        }
        if (error != 0) {
            fs.Close(fd);
            return fail("can't write", error);
        }
        rest.remove_prefix(written);
    }
    // Synced before the rename, or a power cut could leave the file's name on content that never
    // reached the disk.
    if (const int error = fs.Sync(fd); error != 0) {
        fs.Close(fd);
        return fail("can't sync", error);
    }
    if (const int error = fs.Close(fd); error != 0) {
        return fail("can't close", error);
    }
    if (previous != nullptr) {
        // A hard link keeps the old generation without copying it; the rename makes it appear whole.
        const std::filesystem::path link = TemporaryPathOf(*previous);
        if (const int error = fs.Link(file, link); error == ENOENT) {
            previous = nullptr;  // nothing to keep: the old file is gone
        } else if (error != 0) {
            // A backup that can't be kept stops the replacement, so the only good copy isn't given
            // up.
            return fail("can't keep the previous copy of " + file.string() + " before replacing it with",
                        error);
        } else if (const int error = fs.Rename(link, *previous); error != 0) {
            fs.Unlink(link);
            return fail("can't keep the previous copy of " + file.string() + " before replacing it with",
                        error);
        }
    }
    if (const int error = fs.Rename(temporary, file); error != 0) {
        return fail("can't replace " + file.string() + " with", error);
    }
    if (previous != nullptr) {
        // From here on the temporary has become the file, so there is nothing to unlink. A failure
        // now means the new content is in place but may not outlast a power cut.
        if (const int error = fs.SyncFolder(previous->parent_path()); error != 0) {
            return WriteFailure{"can't sync the folder " + previous->parent_path().string(), error};
        }
    }
    if (const int error = fs.SyncFolder(file.parent_path()); error != 0) {
        return WriteFailure{"can't sync the folder " + file.parent_path().string(), error};
    }
    return std::nullopt;
}

// The line goes out exactly as given; no line end is added. Nothing is synced, so the last lines
// may be lost in a power cut.
std::optional<TextFile::WriteFailure> TextFile::AppendLine(const std::filesystem::path& file,
                                                           std::string_view line,
                                                           std::uintmax_t rotateAbove) {
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0 && errno == ENOENT) {
        // The folder is made on the first line, not looked for on every one.
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        fd = ::open(file.c_str(), flags, 0644);
    }
    // With a limit of 1000, a 980-byte log still takes a 20-byte line; at 990 bytes it is first
    // renamed to ".1", replacing the log kept there before.
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) + line.size() > rotateAbove) {
        ::close(fd);
        std::filesystem::path older = file;
        older += ".1";
        ::rename(file.c_str(), older.c_str());
        // If the rename failed, this opens the same file again and the line is still added, past
        // the limit.
        fd = ::open(file.c_str(), flags, 0644);
    }
    if (fd < 0) {
        return WriteFailure{"can't open " + file.string(), errno};
    }
    // Ownership passes only now, because the rotation above closes and reopens fd by hand.
    Descriptor descriptor(fd);
    // Looked at again, since fd may be a newly opened file by now.
    if (::fstat(fd, &info) != 0) {
        return WriteFailure{"can't look at " + file.string(), errno};
    }
    if (!S_ISREG(info.st_mode)) {
        return WriteFailure{file.string() + " is not a regular file", EINVAL};
    }
    ssize_t written = 0;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    // A short write isn't continued but reported, and as it sets no errno, EIO stands in.
    if (written != static_cast<ssize_t>(line.size())) {
        return WriteFailure{"can't append to " + file.string(), written < 0 ? errno : EIO};
    }
    if (descriptor.Close() != 0) {
        return WriteFailure{"can't append to " + file.string(), errno};
    }
    return std::nullopt;
}

// For "a.json" in process 812 the first name is "a.json.812-1" plus the suffix. The process id
// keeps processes apart and the counter keeps threads and calls apart. Staying in the same folder
// keeps the rename within one file system, which it needs.
std::filesystem::path TextFile::TemporaryPathOf(const std::filesystem::path& file) {
    static std::atomic<uint64_t> counter{0};
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "." + std::string at -O3.
    std::string name = file.string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(++counter);
    name += kTemporarySuffix;
    return name;
}

bool TextFile::WriteAtomic(const std::filesystem::path& file, std::string_view content,
                           Durability durability) {
    const std::filesystem::path temporary = TemporaryPathOf(file);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        LogFailure("Can't create file", temporary, errno);
        return false;
    }
    const auto fail = [&](std::string_view what) {
        // Saved first, since unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        LogFailure(what, temporary, error);
        return false;
    };
    if (!WriteAll(fd.get(), content)) {
        return fail("Can't write file");
    }
    // Without Synced, other processes still see either the old or the new file whole, but a power
    // cut may lose the new content.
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

// Looks in this folder only, not below it, and goes by the suffix, not the process id. A temporary
// still being written would be removed too, so call it while no write into the folder is running.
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
    // With the suffix ".bad" it tries "a.json.bad", then "a.json.bad-2", "a.json.bad-3" and so on,
    // so files set aside earlier keep their names.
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
