#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "persistence/DataManager.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/SaveWriter.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// A save store on a small tmpfs of its own, which the test can fill up and make read-only. Needs root;
// skipped otherwise.
class SaveStoreOnSmallDisk : public test::SaveStoreFixture {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        }
        fs::create_directories(_mountPoint);
        if (::mount("tmpfs", _mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0) {
            GTEST_SKIP() << "can't mount a tmpfs here: " << std::strerror(errno);
        }
        _mounted = true;
        SaveStoreFixture::SetUp();
        DataFolder::SetRoot(_mountPoint);
        // A writer of its own, so what failed here isn't tried again by the tests that follow.
        _writer.emplace();
        DataManager::UseWriter(&*_writer);
    }
    void TearDown() override {
        if (!_mounted) {
            return;
        }
        SaveStoreFixture::TearDown();
        DataManager::UseWriter(nullptr);
        _writer.reset();
        // Lazily, so a file still open somewhere can't leave the mount behind.
        ::umount2(_mountPoint.c_str(), MNT_DETACH);
    }
    // Fills the disk to the last byte; removing the file frees it again.
    void FillDisk() {
        std::ofstream filler(_filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
        filler.close();
        std::ofstream last(_filler.string() + "-tail", std::ios::binary);
        while (last.put('x') && last.flush()) {
        }
    }
    void FreeDisk() {
        fs::remove(_filler);
        fs::remove(_filler.string() + "-tail");
    }
    void MakeReadOnly() {
        ASSERT_EQ(::mount(nullptr, _mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

    fs::path _mountPoint = _folder.path() / "small-disk";
    fs::path _filler = _mountPoint / "filler";
    bool _mounted = false;
    std::optional<SaveWriter> _writer;
};

TEST_F(SaveStoreOnSmallDisk, AFullDiskIsReportedOnceAndWhatFailedIsWrittenWhenSpaceReturns) {
    store().SetInt("levelCurrent", 36);
    store().Save(10.0, "credits");
    store().Flush();
    ASSERT_TRUE(store().savingOk());

    FillDisk();
    LogCapture log;
    for (int32_t level = 37; level <= 74; ++level) {
        store().SetInt("levelCurrent", level);
        store().Save(level * 10.0, "credits");
    }
    store().Flush();
    EXPECT_FALSE(store().savingOk());
    EXPECT_EQ(log.Count("not saving"), 1) << "one line, not one per failed write";

    FreeDisk();
    store().Save(750.0, "credits");
    store().Flush();
    EXPECT_TRUE(store().savingOk());
    DataManager::Dispose();
    EXPECT_EQ(store().GetInt("levelCurrent"), 74);
    EXPECT_EQ(store().LoadDouble("credits"), 750.0);
}

TEST_F(SaveStoreOnSmallDisk, ADamagedTableOnAReadOnlyFolderPlaysOnFromItsPreviousCopy) {
    store().SetInt("levelCurrent", 22);
    store().Flush();
    store().SetInt("levelCurrent", 23);
    DataManager::Dispose();
    WriteRaw("_dictInt", "");
    DataManager::Dispose();
    MakeReadOnly();

    LogCapture log;
    EXPECT_EQ(store().LoadOrRecover([] { return store().GetInt("levelCurrent"); }), 22);
    EXPECT_TRUE(log.Contains("can't be set aside"));
    // Saving fails, and says so, but play goes on from memory.
    store().LoadOrRecover([] { return store().SetInt("levelCurrent", 24); });
    store().Flush();
    EXPECT_FALSE(store().savingOk());
    EXPECT_EQ(store().GetInt("levelCurrent"), 24);
}

using SaveStoreKilled = test::SaveStoreFixture;

// The writer is slowed down so that a backlog builds up, and the process is killed with it: what is on disk
// is a moment of the game, never a price paid without the level it bought.
TEST_F(SaveStoreKilled, KilledWithABacklogTheDiskHoldsAnEarlierMomentWhole) {
    DataManager::Dispose();  // nothing of this process's store goes into the child
    int queued[2];
    ASSERT_EQ(::pipe(queued), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(queued[0]);
        // Each sync waits, as a slow phone's flash does.
        class SlowDisk final : public FileSystem {
          public:
            int CreateExclusive(const fs::path& f, int& fd) override {
                return Posix().CreateExclusive(f, fd);
            }
            int Write(int fd, std::string_view d, std::size_t& n) override { return Posix().Write(fd, d, n); }
            int Sync(int fd) override {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return Posix().Sync(fd);
            }
            int Close(int fd) override { return Posix().Close(fd); }
            int Rename(const fs::path& a, const fs::path& b) override { return Posix().Rename(a, b); }
            int Link(const fs::path& a, const fs::path& b) override { return Posix().Link(a, b); }
            int Unlink(const fs::path& f) override { return Posix().Unlink(f); }
            int SyncFolder(const fs::path& f) override { return Posix().SyncFolder(f); }
        };
        static SlowDisk disk;
        static SaveWriter* writer = new SaveWriter(disk);
        DataManager::UseWriter(writer);
        for (int32_t spin = 1;; ++spin) {
            {
                DataManager::SaveBatch batch;
                store().SetInt("Smiley_level", spin);
                store().Save(spin * 10.0, "spent");
            }
            store().Save(static_cast<double>(spin), "income");
            if (::write(queued[1], &spin, sizeof spin) != sizeof spin) {
                ::_exit(1);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    ::close(queued[1]);
    int32_t last = 0;
    bool stalled = false;
    while (last < 300) {
        pollfd ready{queued[0], POLLIN, 0};
        // A sanitizer's runtime can deadlock a child forked from a process with threads; don't wait for ever.
        if (::poll(&ready, 1, 10'000) <= 0 || ::read(queued[0], &last, sizeof last) != sizeof last) {
            stalled = true;
            break;
        }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(queued[0]);
    if (stalled && last == 0) {
        GTEST_SKIP() << "the forked child never got going (a sanitizer runtime after fork)";
    }

    LogCapture log;
    const int32_t level = store().GetInt("Smiley_level");
    const double spent = store().LoadDouble("spent");
    EXPECT_LT(level, last) << "the kill came with saves still queued";
    EXPECT_TRUE(spent == level * 10.0 || spent == (level - 1) * 10.0)
        << "level " << level << " with " << spent << " spent";
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0) << "nothing damaged";
}

}  // namespace
}  // namespace orb
