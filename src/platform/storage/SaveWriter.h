#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace orb {

// The one thread that writes save files: it takes whole-file replacements in order, makes each durable, keeps
// the previous generation of every file in the folder "backup" beside it, and knows whether saving works. It
// also adds the lines of the game's append-only logs, so no file is touched on the main thread in play.
class SaveWriter {
  public:
    // Turns a file's content into the bytes that go on disk, on the writer's thread, so the caller doesn't
    // pay for it. It is shared by the queued files and used from the writer's thread: it must not change.
    class Encoder {
      public:
        virtual ~Encoder() = default;
        // The bytes to store; nothing when the content can't be encoded, which fails the write.
        virtual std::optional<std::string> Encode(std::string_view content) const = 0;
        // Whether bytes found on disk decode, so they are a good generation worth keeping as the previous
        // copy.
        virtual bool Decodes(std::string_view stored) const = 0;
    };

    struct File {
        std::filesystem::path path;
        std::string content;
        bool keepPrevious = true;  // keep the replaced generation in "backup/"
        // When set, content is what the caller saved and the encoder makes the bytes on disk from it.
        std::shared_ptr<const Encoder> encoder{};
    };

    // lookFor: how long the writer goes on looking at its queue after a write before it sleeps until woken
    // (kLookFor; tests shorten it).
    explicit SaveWriter(FileSystem& fs = FileSystem::Posix(), std::chrono::milliseconds lookFor = kLookFor);
    // Writes everything still queued, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // The process-wide writer of the game's saves.
    static SaveWriter& Shared();

    // Queues one file. A queued write of the same file that hasn't started is dropped: the last value wins,
    // and it lands after everything queued before it.
    void Write(std::filesystem::path path, std::string content, bool keepPrevious = true);
    void Write(File file);
    // Queues files that land in this order, all or nothing: when the first can't be written the others are
    // not written either, and the group's number comes back from TakeFailedGroups.
    uint64_t WriteGroup(std::vector<File> files);
    // Queues one line for the end of an append-only log (TextFile::AppendLine, rotated past rotateAbove
    // bytes). Lines land in the order they were queued. A line that can't be added is logged and dropped: a
    // log is no save, so it doesn't count against savingOk.
    void Append(std::filesystem::path path, std::string line, std::uintmax_t rotateAbove);
    // The newest content queued for the file and not written yet, so readers see their own writes: as it was
    // queued, before any encoder.
    std::optional<std::string> Queued(const std::filesystem::path& path) const;
    // Forgets what the writer knows of a file that was moved or removed behind its back.
    void Forget(const std::filesystem::path& path);

    // Waits until everything queued has been written or has failed.
    void Flush();

    // False from the first failed write until a later one succeeds.
    bool savingOk() const { return _savingOk.load(std::memory_order_acquire); }
    // Groups whose first file failed since the last call, oldest first.
    std::vector<uint64_t> TakeFailedGroups();
    // Groups finish in the order they were queued: every group up to this number has been written or failed.
    uint64_t finishedGroups() const { return _finishedGroups.load(std::memory_order_acquire); }

    // While saves keep coming, the writer looks at its queue this often instead of being woken for each:
    // a wake-up costs the game's thread a system call and a scheduler round trip, several microseconds. It
    // goes on looking for kLookFor after its last write (longer than the 3 s between periodic saves), then
    // sleeps until a save wakes it, so an idle game has an idle writer.
    static constexpr std::chrono::milliseconds kLookEvery{20};
    static constexpr std::chrono::milliseconds kLookFor{5000};

    struct Stats {
        uint64_t written = 0;
        uint64_t unchanged = 0;  // skipped: the same content was already on disk
        uint64_t failed = 0;
        uint64_t appended = 0;     // lines added to logs
        double busySeconds = 0.0;  // time the thread spent writing
    };
    Stats stats() const;

    // Where the previous generation of a file is kept: "backup/<name>" beside it.
    static std::filesystem::path PreviousCopyOf(const std::filesystem::path& file);

  private:
    // Past this many queued jobs a save waits for room, so a disk far slower than the game can't make the
    // queue grow without end.
    static constexpr std::size_t kMaxQueued = 4096;

    struct Line {
        std::filesystem::path path;
        std::string text;
        std::uintmax_t rotateAbove = 0;
    };
    // Files to replace, or one line to add to a log.
    struct Job {
        std::vector<File> files;
        uint64_t group = 0;  // 0 for a single file or a line
        std::optional<Line> line{};
    };

    // Once the queue has room, runs add under the lock to queue a job, then wakes a writer that sleeps until
    // woken (one that looks at its queue finds the job by itself).
    template <class Add>
    void Enqueue(Add add);
    void Run();
    void RetryUnwritten();
    std::optional<std::string> Queued(const std::filesystem::path& path,
                                      const std::unique_lock<std::mutex>& held) const;
    // False when the file could not be written.
    bool WriteOne(const File& file);
    void AppendOne(const Line& line);
    bool KeepsPrevious(const std::filesystem::path& path, const Encoder* encoder);
    void Report(bool ok, const std::string& what);

    FileSystem& _fs;
    const std::chrono::milliseconds _lookFor;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::condition_variable _room;
    std::deque<Job> _queue;
    Job _inFlight;  // the job being written, still readable through Queued
    bool _busy = false;
    bool _writerLooks = true;  // false while the writer sleeps until woken
    bool _stopping = false;
    uint64_t _nextGroup = 1;
    std::vector<uint64_t> _failedGroups;
    Stats _stats;
    std::atomic<bool> _savingOk{true};
    std::atomic<uint64_t> _finishedGroups{0};
    std::thread _thread;

    // Single files whose write failed and that nothing newer replaced: tried again after the next write that
    // works, so a disk that fills up and frees again loses nothing.
    std::map<std::filesystem::path, File> _unwritten;
    // The bytes last written to each file, so an unchanged save costs no write.
    std::map<std::filesystem::path, std::string> _onDisk;
};

}  // namespace orb
