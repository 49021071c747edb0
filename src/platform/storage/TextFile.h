#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orb {

class FileSystem;

// Whole-file text reads, crash-safe whole-file replacement and line appends for the data folder.
class TextFile {
  public:
    // How far a write goes before it counts as done. Flushed survives a crash of the process; Synced also
    // waits for the disk, which costs a journal commit on every write.
    enum class Durability { Flushed, Synced };

    // A temporary file is the final name plus this suffix; save file names never contain a ".".
    static constexpr std::string_view kTemporarySuffix = ".tmp";

    // What a careful read found: the content, no file at all, or something that isn't a readable regular
    // file (a symbolic link, a folder, a FIFO, no permission, an I/O error).
    struct ReadResult {
        enum class Status { Ok, Missing, Unreadable };
        Status status = Status::Missing;
        std::string content;
        std::string problem;  // why it is unreadable
    };
    // Never follows a symbolic link and never blocks on a FIFO or device.
    static ReadResult ReadChecked(const std::filesystem::path& file);

    // The whole content, or nothing when the file is missing or can't be read (the latter is logged).
    static std::optional<std::string> Read(const std::filesystem::path& file);

    // Where a durable replacement failed: the step and its errno, empty when it succeeded.
    struct WriteFailure {
        std::string step;
        int error = 0;
        std::string Describe() const;
    };
    // The durable replacement: a temporary file with a name no other writer uses, created exclusively,
    // written in full, synced, closed and renamed over the target, then the folder synced. With previous set,
    // the old target is first linked there (the previous generation) before it is replaced. The folder must
    // exist.
    static std::optional<WriteFailure> ReplaceDurably(FileSystem& fs, const std::filesystem::path& file,
                                                      std::string_view content,
                                                      const std::filesystem::path* previous = nullptr);

    // Adds one line at the end of an append-only log, in a single write so that concurrent appenders never
    // interleave inside a line. A missing folder is made. No symbolic link is followed and nothing but a
    // regular file is appended to. When the line would take the file past rotateAbove bytes, the file first
    // becomes "<file>.1" (replacing the one before) and a new one starts, so a log never fills the disk.
    static std::optional<WriteFailure> AppendLine(const std::filesystem::path& file, std::string_view line,
                                                  std::uintmax_t rotateAbove);

    // Writes content to the temporary file beside the target, closes it and renames it over the target, so
    // readers see the old or the new content, never a mix. The folder must exist. Returns false with a log
    // line on failure, leaving the target as it was.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view content,
                            Durability durability = Durability::Flushed);

    // "<file>.<pid>-<n>.tmp": unique within the process and among processes.
    static std::filesystem::path TemporaryPathOf(const std::filesystem::path& file);

    // Removes the leftovers of interrupted writes (regular files ending in ".tmp") directly in folder.
    // Returns how many were removed; a missing folder has none.
    static int RemoveTemporaries(const std::filesystem::path& folder);

    // Renames file to its name plus suffix in the same folder, adding "-2", "-3"... when that name is taken,
    // so nothing set aside earlier is overwritten. Returns the new path, or nothing with a log line.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string_view suffix);
};

}  // namespace orb
