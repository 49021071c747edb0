/*
 * Checks that the background writer saves files atomically, in order and with a previous copy, and
 * that it recovers from disk errors. Tests queue writes, appends and groups, then call Flush to
 * wait until the queue is worked off before they read the disk. The writer reaches the disk
 * through a FaultyFileSystem, which passes calls on to the real one until a test makes one kind
 * fail. Failures show up in savingOk, in the log and, for groups, in TakeFailedGroups.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/log/Log.h"
#include "platform/storage/FaultyFileSystem.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

using Call = test::FaultyFileSystem::Call;
namespace fs = std::filesystem;

// The order of the members matters: the writer comes last, so it is destroyed first, while the
// file system it refers to and the folder it writes into still exist.
class SaveWriterTest : public testing::Test {
  protected:
    std::string Read(const fs::path& file) const { return TextFile::Read(file).value_or("(no file)"); }
    // Temporary files left in the folder or its backup folder.
    int TemporariesIn(const fs::path& folder) const {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            count += entry.path().extension() == ".tmp" ? 1 : 0;
        }
        return count;
    }

    test::TempFolder _folder;
    fs::path _file = _folder.path() / "c2F2ZQ==";
    fs::path _other = _folder.path() / "b3RoZXI=";
    test::FaultyFileSystem _fs;
    SaveWriter _writer{_fs};
};

TEST_F(SaveWriterTest, KeepsThePreviousGenerationAndLetsTheLastValueWin) {
    _writer.Write(_file, "one");
    _writer.Flush();
    // The writer may pick up a value before the next one replaces it in the queue, so how many of
    // these reach the disk depends on timing. The last value is the one that has to be there after
    // Flush.
    for (const char* value : {"two", "three", "four"}) {
        _writer.Write(_file, value);
        _writer.Write(_other, value);
    }
    EXPECT_EQ(_writer.Queued(_file), "four");  // readers see their own writes before they land
    _writer.Flush();
    EXPECT_EQ(Read(_file), "four");
    EXPECT_EQ(Read(_other), "four");
    // The backup is a generation that was on disk: "one", or a later one when a superseded write landed.
    const std::string previous = Read(SaveWriter::PreviousCopyOf(_file));
    EXPECT_TRUE(previous == "one" || previous == "two" || previous == "three") << previous;
    EXPECT_EQ(TemporariesIn(_folder.path()), 0);

    // The same content again costs no write.
    const auto before = _writer.stats();
    _writer.Write(_file, "four");
    _writer.Flush();
    EXPECT_EQ(_writer.stats().unchanged, before.unchanged + 1);
    EXPECT_TRUE(_writer.savingOk());
}

// Saves to one path may be merged, but log lines may not: each one adds to the file, so dropping
// or reordering any would lose data.
TEST_F(SaveWriterTest, LogLinesLandInOrderAmongTheSavesAndAFailedOneIsNoFailedSave) {
    const fs::path log = _folder.path() / "events.jsonl";
    _writer.Write(_file, "a");
    _writer.Append(log, "1\n", 1 << 20);
    _writer.Write(_file, "b");  // replaces the queued "a", never the line queued between them
    _writer.Append(log, "2\n", 1 << 20);
    _writer.Flush();
    EXPECT_EQ(Read(log), "1\n2\n");
    EXPECT_EQ(Read(_file), "b");
    EXPECT_EQ(_writer.stats().appended, 2u);

    LogCapture captured;
    fs::create_directories(_folder.path() / "a folder");
    // Appending to a folder can't work. The line is given up and not counted, and the state of
    // saving is unaffected.
    _writer.Append(_folder.path() / "a folder", "3\n", 1 << 20);
    _writer.Flush();
    EXPECT_TRUE(captured.Contains("A line for a folder is dropped"));
    EXPECT_TRUE(_writer.savingOk());
    EXPECT_EQ(_writer.stats().appended, 2u);
}

// A save lands without a Flush whether the writer is still looking at its queue after the last write or has
// gone to sleep until woken.
TEST_F(SaveWriterTest, ASaveLandsWithoutAFlushWhetherTheWriterLooksOrSleeps) {
    // The second value of zero makes the writer sleep as soon as its queue is empty, so the next
    // save depends on being woken.
    for (const std::chrono::milliseconds lookFor : {SaveWriter::kLookFor, std::chrono::milliseconds(0)}) {
        SaveWriter writer(_fs, lookFor);
        for (const char* value : {"first", "second"}) {
            writer.Write(_file, value);
            // Polling with a deadline in place of Flush, since a Flush could itself wake the
            // writer and hide a missed wake-up.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (Read(_file) != value && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_EQ(Read(_file), value) << "looking for " << lookFor.count() << " ms";
            // Long enough for a writer that doesn't look to be asleep before the next save.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    }
}

// One way for the disk to fail: the kind of call, the errno it gives and what is left on disk
// afterwards.
struct Fault {
    const char* name;
    Call call;
    int error;
    // True for the folder sync alone, as that comes after the rename: the file already reads "new"
    // then, although the save counts as failed.
    bool replaced;  // the new content is in place, only its durability failed
};

class SaveWriterFaults : public SaveWriterTest, public testing::WithParamInterface<Fault> {};

// Runs once for each fault in the list below. The old content is put on disk while the file system
// still works, so there is something to lose when the fault begins.
TEST_P(SaveWriterFaults, AFailedWriteKeepsTheOldFileSaysSoOnceAndIsWrittenWhenTheDiskWorksAgain) {
    const Fault& fault = GetParam();
    _writer.Write(_file, "old");
    _writer.Flush();

    LogCapture log;
    // No path filter, so both files below meet the fault and yet a single error is logged.
    _fs.Fail(fault.call, fault.error);
    _writer.Write(_file, "new");
    _writer.Write(_other, "other");
    _writer.Flush();
    EXPECT_FALSE(_writer.savingOk());
    EXPECT_EQ(Read(_file), fault.replaced ? "new" : "old");
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1) << "once, not for every failed write";
    EXPECT_TRUE(log.Contains("not saving"));
    EXPECT_EQ(TemporariesIn(_folder.path()), 0);

    // Once a write works again, the failed ones follow, so a disk that filled up and was freed loses nothing.
    _fs.Heal();
    // A third file is written to give the writer a success; that brings the two failed files back
    // without their being queued again by the test.
    _writer.Write(fs::path(_folder.path() / "dGhpcmQ="), "third");
    _writer.Flush();
    EXPECT_TRUE(_writer.savingOk());
    EXPECT_TRUE(log.Contains("Saving works again"));
    EXPECT_EQ(Read(_file), "new");
    EXPECT_EQ(Read(_other), "other");
}

// In the short-write case the first byte of "new" lands in the temporary file and the next write
// fails with ENOSPC, so a half-written temporary has to be cleaned up. The lambda names each case
// after its fault in the test output.
INSTANTIATE_TEST_SUITE_P(Calls, SaveWriterFaults,
                         testing::Values(Fault{"DiskFullOnCreate", Call::Create, ENOSPC, false},
                                         Fault{"NoPermission", Call::Create, EACCES, false},
                                         Fault{"DiskFullOnWrite", Call::Write, ENOSPC, false},
                                         Fault{"ShortWriteThenDiskFull", Call::ShortWrite, ENOSPC, false},
                                         Fault{"SyncFails", Call::Sync, EIO, false},
                                         Fault{"RenameRefused", Call::Rename, EACCES, false},
                                         Fault{"FolderInThePlace", Call::Rename, EISDIR, false},
                                         Fault{"FolderSyncFails", Call::SyncFolder, EIO, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveWriterTest, ShortWritesAreCarriedOn) {
    // With error 0 every write longer than a byte takes half of what it is offered. If the writer
    // offers all that is left, 1000 bytes go as 500, 250, 125, 62, 31, 16, 8, 4, 2, 1 and 1.
    _fs.Fail(Call::ShortWrite, 0);
    _writer.Write(_file, std::string(1000, 'x'));
    _writer.Flush();
    EXPECT_EQ(Read(_file), std::string(1000, 'x'));
    EXPECT_TRUE(_writer.savingOk());
}

// The order within a group is a promise: the second file isn't touched unless the first is in
// place. Here the purchase comes first, so a failure can't leave "paid" on disk without "bought".
TEST_F(SaveWriterTest, AGroupWhoseFirstFileFailsWritesNothingElse) {
    _writer.Write(_other, "paid nothing yet");
    _writer.Flush();
    // The filter limits the fault to the first file; a write of the second would succeed, so its
    // old content proves that it wasn't tried.
    _fs.Fail(Call::Rename, ENOSPC, _file.filename().string());
    const uint64_t group = _writer.WriteGroup({{_file, "bought"}, {_other, "paid"}});
    _writer.Flush();
    EXPECT_EQ(_writer.TakeFailedGroups(), std::vector<uint64_t>{group});
    EXPECT_EQ(Read(_file), "(no file)");
    EXPECT_EQ(Read(_other), "paid nothing yet");

    _fs.Heal();
    const uint64_t next = _writer.WriteGroup({{_file, "bought"}, {_other, "paid"}});
    _writer.Flush();
    // Taking the failed groups empties the list, so the failure fetched above isn't reported
    // again.
    EXPECT_TRUE(_writer.TakeFailedGroups().empty());
    EXPECT_GE(_writer.finishedGroups(), next);
    EXPECT_EQ(Read(_file), "bought");
    EXPECT_EQ(Read(_other), "paid");
}

// Stores the content between brackets; refuses content that says "refused".
class BracketEncoder final : public SaveWriter::Encoder {
  public:
    // No value means that the content can't be stored, which the writer treats as a failed write.
    std::optional<std::string> Encode(std::string_view content) const override {
        if (content == "refused") {
            return std::nullopt;
        }
        return "[" + std::string(content) + "]";
    }
    // Lets the writer judge what is already on disk before it keeps that as the previous copy.
    bool Decodes(std::string_view stored) const override {
        return stored.size() >= 2 && stored.front() == '[' && stored.back() == ']';
    }
};

TEST_F(SaveWriterTest, AnEncodedFileIsStoredEncodedReadBackAsQueuedAndKeepsOnlyAGoodPrevious) {
    const auto encoder = std::make_shared<const BracketEncoder>();
    // What is on disk doesn't decode, so it isn't kept as the previous generation.
    ASSERT_TRUE(TextFile::WriteAtomic(_file, "garbage"));
    _writer.Write({_file, "one", true, encoder});
    EXPECT_EQ(_writer.Queued(_file), "one");  // as it was queued, before the encoder
    _writer.Flush();
    EXPECT_EQ(Read(_file), "[one]");
    EXPECT_EQ(Read(SaveWriter::PreviousCopyOf(_file)), "(no file)");

    _writer.Write({_file, "two", true, encoder});
    _writer.Flush();
    EXPECT_EQ(Read(_file), "[two]");
    EXPECT_EQ(Read(SaveWriter::PreviousCopyOf(_file)), "[one]");

    // Content that is the same before encoding costs no second write here either.
    const auto before = _writer.stats();
    _writer.Write({_file, "two", true, encoder});
    _writer.Flush();
    EXPECT_EQ(_writer.stats().unchanged, before.unchanged + 1);
}

// A refusal by the encoder counts like a disk error, though the file system works throughout: the
// group fails, its second file is left alone and both old files stay. One good write afterwards
// makes savingOk true again.
TEST_F(SaveWriterTest, ContentThatCantBeEncodedFailsItsWriteAndItsGroup) {
    const auto encoder = std::make_shared<const BracketEncoder>();
    _writer.Write({_file, "kept", true, encoder});
    _writer.Write({_other, "paid nothing yet", true, encoder});
    _writer.Flush();

    LogCapture log;
    const uint64_t group =
        _writer.WriteGroup({{_file, "refused", true, encoder}, {_other, "paid", true, encoder}});
    _writer.Flush();
    EXPECT_EQ(_writer.TakeFailedGroups(), std::vector<uint64_t>{group});
    EXPECT_FALSE(_writer.savingOk());
    EXPECT_TRUE(log.Contains("can't encode"));
    EXPECT_EQ(Read(_file), "[kept]");
    EXPECT_EQ(Read(_other), "[paid nothing yet]");

    _writer.Write({_file, "new", true, encoder});
    _writer.Flush();
    EXPECT_TRUE(_writer.savingOk());
    EXPECT_EQ(Read(_file), "[new]");
}

}  // namespace
}  // namespace orb
