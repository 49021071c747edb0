/*
 * Moves saving off the calling threads: callers put jobs in a bounded queue, and Run takes them
 * out one at a time on its own thread. WriteOne encodes a file, skips it if the bytes are the ones
 * last written, and otherwise replaces it on disk. Failed files are kept in _unwritten and tried
 * again after a write that works. _mutex guards the queue, the maps and the counters, but is
 * released during disk work, so queuing doesn't wait for a write unless the queue is full.
 */
#include "platform/storage/SaveWriter.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/TextFile.h"

namespace orb {

// The thread starts before _unwritten and _onDisk are built, as they are declared after it. Run
// touches neither until it has taken a job, and none can be queued before the constructor returns.
SaveWriter::SaveWriter(FileSystem& fs, std::chrono::milliseconds lookFor)
    : _fs(fs), _lookFor(lookFor), _thread([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        // Set under the lock, so the writer can't miss it between testing _stopping and going to
        // sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

SaveWriter& SaveWriter::Shared() {
    // Never destroyed: joining a thread among the process's exit handlers would race the cipher library's
    // own clean-up. The game flushes it at quit, so nothing is left to write by then.
    static SaveWriter* shared = [] {
        auto* writer = new SaveWriter();
        // A process that ends without the game's quit still gets what it queued, before the statics the
        // writer uses (the log, the cipher library) go.
        std::atexit([] { Shared().Flush(); });
        return writer;
    }();
    return *shared;
}

std::filesystem::path SaveWriter::PreviousCopyOf(const std::filesystem::path& file) {
    return file.parent_path() / "backup" / file.filename();
}

void SaveWriter::Write(std::filesystem::path path, std::string content, bool keepPrevious) {
    Write(File{std::move(path), std::move(content), keepPrevious, nullptr});
}

template <class Add>
void SaveWriter::Enqueue(Add add) {
    bool wake = false;
    {
        std::unique_lock lock(_mutex);
        // The wait comes before add, so with a full queue even a write that would replace a queued
        // one waits for room.
        _room.wait(lock, [this] { return _queue.size() < kMaxQueued; });
        add();
        wake = !_writerLooks;
    }
    if (wake) {
        _wake.notify_one();
    }
}

void SaveWriter::Write(File file) {
    Enqueue([&] {
        // With A1 and B1 queued, writing A2 leaves B1, A2. Files of a group stay, since dropping
        // one would break up the group; line jobs have no files, so front() must not be reached
        // for them.
        std::erase_if(_queue, [&](const Job& job) {
            return job.group == 0 && !job.files.empty() && job.files.front().path == file.path;
        });
        _unwritten.erase(file.path);
        std::vector<File> files;
        files.push_back(std::move(file));
        _queue.push_back(Job{std::move(files), 0});
    });
}

void SaveWriter::Append(std::filesystem::path path, std::string line, std::uintmax_t rotateAbove) {
    Enqueue([&] { _queue.push_back(Job{{}, 0, Line{std::move(path), std::move(line), rotateAbove}}); });
}

uint64_t SaveWriter::WriteGroup(std::vector<File> files) {
    uint64_t group = 0;
    Enqueue([&] {
        // Taken under the same lock as the queue position, so numbers rise in queue order and one
        // counter can tell which groups are finished. They start at 1 because 0 marks a job
        // without a group.
        group = _nextGroup++;
        for (const File& file : files) {
            _unwritten.erase(file.path);
        }
        if (!files.empty()) {
            _queue.push_back(Job{std::move(files), group});
        }
    });
    return group;
}

std::optional<std::string> SaveWriter::Queued(const std::filesystem::path& path) const {
    std::unique_lock lock(_mutex);
    return Queued(path, lock);
}

std::optional<std::string> SaveWriter::Queued(const std::filesystem::path& path,
                                              const std::unique_lock<std::mutex>& /*held*/) const {
    for (auto job = _queue.rbegin(); job != _queue.rend(); ++job) {
        for (auto file = job->files.rbegin(); file != job->files.rend(); ++file) {
            if (file->path == path) {
                return file->content;
            }
        }
    }
    if (const auto unwritten = _unwritten.find(path); unwritten != _unwritten.end()) {
        return unwritten->second.content;
    }
    for (auto file = _inFlight.files.rbegin(); file != _inFlight.files.rend(); ++file) {
        if (file->path == path) {
            return file->content;
        }
    }
    return std::nullopt;
}

void SaveWriter::RetryUnwritten() {
    std::map<std::filesystem::path, File> retry;
    {
        std::lock_guard lock(_mutex);
        // Taken out in one go so the disk work runs without the lock, which WriteOne takes itself.
        // What fails again goes back for a later pass, not this one.
        retry.swap(_unwritten);
    }
    for (auto& [path, file] : retry) {
        if (!WriteOne(file)) {
            std::unique_lock lock(_mutex);
            if (!Queued(path, lock)) {  // a newer write queued meanwhile replaces it
                _unwritten.emplace(path, std::move(file));
            }
        }
    }
}

void SaveWriter::Forget(const std::filesystem::path& path) {
    // A write still pending would put the entry back after the erase. Once it is gone, the next
    // save reaches the disk even if its bytes equal the last ones.
    Flush();
    std::lock_guard lock(_mutex);
    _onDisk.erase(path);
}

void SaveWriter::Flush() {
    _wake.notify_one();  // a writer between two looks starts at once
    std::unique_lock lock(_mutex);
    // An empty queue isn't enough: the last job has left it while it is still being written, which
    // _busy covers.
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

std::vector<uint64_t> SaveWriter::TakeFailedGroups() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failedGroups, {});
}

SaveWriter::Stats SaveWriter::stats() const {
    std::lock_guard lock(_mutex);
    return _stats;
}

void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    auto lastWork = std::chrono::steady_clock::now();
    while (true) {
        while (!_stopping && _queue.empty()) {
            if (std::chrono::steady_clock::now() - lastWork < _lookFor) {
                _wake.wait_for(lock, kLookEvery);
            } else {
                // Quiet for a while: sleep until a save wakes the writer.
                _writerLooks = false;
                // A wake-up without work just comes back here: the queue is still empty and
                // lastWork still old.
                _wake.wait(lock);
                _writerLooks = true;
            }
        }
        if (_queue.empty()) {
            return;  // stopping, and everything is written
        }
        _inFlight = std::move(_queue.front());
        _queue.pop_front();
        _room.notify_all();
        // Refers to _inFlight, which this thread reads without the lock while Queued may read it
        // too, so it must not change until the lock is held again.
        const Job& job = _inFlight;
        _busy = true;
        lock.unlock();

        const auto start = std::chrono::steady_clock::now();
        bool groupFailed = false;
        bool anyWritten = false;
        std::vector<File> failed;
        if (job.line) {
            AppendOne(*job.line);
        }
        for (std::size_t i = 0; i < job.files.size(); ++i) {
            if (WriteOne(job.files[i])) {
                anyWritten = true;
                continue;
            }
            // In a group A, B, C, a failed A stops everything and reports the group. Once A has
            // landed the others are owed: if B fails, C is still written and B is kept for a
            // retry.
            if (i != 0 || job.group == 0) {
                failed.push_back(job.files[i]);
            } else {
                groupFailed = true;
                // What the group paid must not land without what it bought.
                Log::Error("Not written either, since " + job.files[0].path.filename().string() +
                           " failed: the " + std::to_string(job.files.size() - 1) +
                           " other file(s) of its group");
                break;
            }
        }
        if (anyWritten) {
            RetryUnwritten();
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;

        lock.lock();
        _stats.busySeconds += spent.count();
        if (groupFailed) {
            // Recorded before the group's number is published below, so a caller who sees the
            // group finished and then takes the failed groups finds it there.
            _failedGroups.push_back(job.group);
        }
        if (job.group != 0) {
            _finishedGroups.store(job.group, std::memory_order_release);
        }
        // Cleared before the check below, or Queued would find the failed file in its own job and
        // it would never be kept. The job reference is empty from here on.
        _inFlight = Job{};
        for (File& file : failed) {
            if (!Queued(file.path, lock)) {  // unless a newer write of the file is queued
                _unwritten[file.path] = std::move(file);
            }
        }
        _busy = false;
        lastWork = std::chrono::steady_clock::now();
        if (_queue.empty()) {
            _idle.notify_all();
        }
    }
}

// Decides whether the file on disk may replace the backup, so a damaged, empty or missing file
// doesn't push out a good older copy. It takes the lock itself, so call it without.
bool SaveWriter::KeepsPrevious(const std::filesystem::path& path, const Encoder* encoder) {
    {
        std::lock_guard lock(_mutex);
        if (const auto known = _onDisk.find(path); known != _onDisk.end()) {
            return true;  // written by this writer, so a good generation
        }
    }
    const TextFile::ReadResult old = TextFile::ReadChecked(path);
    if (old.status != TextFile::ReadResult::Status::Ok) {
        return false;
    }
    // Only a copy that decodes is a good generation; without an encoder, any content is.
    return encoder != nullptr ? encoder->Decodes(old.content) : !old.content.empty();
}

bool SaveWriter::WriteOne(const File& file) {
    std::optional<std::string> encoded;
    if (file.encoder) {
        encoded = file.encoder->Encode(file.content);
    }
    const std::string& bytes = encoded ? *encoded : file.content;
    // After a failed encoding, bytes refers to the raw content, which must be neither compared nor
    // written.
    if (!file.encoder || encoded) {
        std::lock_guard lock(_mutex);
        // Returns before Report, so a skipped write doesn't change whether saving counts as
        // working.
        if (const auto known = _onDisk.find(file.path); known != _onDisk.end() && known->second == bytes) {
            ++_stats.unchanged;
            return true;
        }
    }
    std::optional<TextFile::WriteFailure> failure;
    std::error_code error;
    if (file.encoder && !encoded) {
        failure =
            TextFile::WriteFailure{"can't encode the content of " + file.path.filename().string(), EINVAL};
    } else if (std::filesystem::create_directories(file.path.parent_path(), error); error) {
        failure = TextFile::WriteFailure{"can't create the folder " + file.path.parent_path().string(),
                                         error.value()};
    } else {
        const std::filesystem::path previous = PreviousCopyOf(file.path);
        const bool keep = file.keepPrevious && KeepsPrevious(file.path, file.encoder.get());
        if (keep) {
            std::filesystem::create_directories(previous.parent_path(), error);
        }
        // If the backup folder can't be made, the file is still replaced, just without keeping the
        // old copy.
        failure = TextFile::ReplaceDurably(_fs, file.path, bytes, keep && !error ? &previous : nullptr);
    }
    {
        std::lock_guard lock(_mutex);
        if (failure) {
            ++_stats.failed;
            // A replacement can fail after its rename, in the folder sync, so what the disk holds
            // is uncertain. Forgetting it makes the next save write in full.
            _onDisk.erase(file.path);
        } else {
            ++_stats.written;
            _onDisk[file.path] = bytes;
        }
    }
    Report(!failure, failure ? failure->Describe() : std::string());
    return !failure;
}

void SaveWriter::AppendOne(const Line& line) {
    const std::optional<TextFile::WriteFailure> failure =
        TextFile::AppendLine(line.path, line.text, line.rotateAbove);
    if (failure) {
        Log::Error("A line for " + line.path.filename().string() + " is dropped (" + failure->Describe() +
                   ")");
        return;
    }
    std::lock_guard lock(_mutex);
    ++_stats.appended;
}

void SaveWriter::Report(bool ok, const std::string& what) {
    // The exchange gives the state before this write, so only changes are logged: fail, fail,
    // success makes one error and one info line.
    const bool wasOk = _savingOk.exchange(ok, std::memory_order_acq_rel);
    if (wasOk && !ok) {
        // Once, not for every failed write that follows.
        Log::Error("Saving failed (" + what + "); the game is not saving until a write works again");
    } else if (!wasOk && ok) {
        Log::Info("Saving works again");
    }
}

}  // namespace orb
