/*
 * Damages save files or makes writes fail, then checks what the store loads, logs and leaves on
 * disk. The steps follow a pattern: save values, dispose the store so that nothing is held in
 * memory, tamper with a file, and read again through a fresh instance. Integers share one table
 * file, "_dictInt", while a value such as "credits" has a file of its own, so both kinds of file
 * are covered. The last tests put a failing file system under the writer and check that grouped
 * saves are undone together.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "persistence/DataManager.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/FaultyFileSystem.h"
#include "platform/storage/HeldFileSystem.h"
#include "platform/storage/SaveWriter.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// Ways a save file is found damaged on disk. Each is set aside and the value falls back to the previous
// copy, or when there is none, to the default; never to a default that then overwrites the player's data.
enum class Damage { Empty, Folder, Fifo, LinkOutside, Undecipherable, NotANumber, ListsDiffer, BadTableKey };

// The name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters, digits or underscores.
struct DamageCase {
    const char* name;
    Damage damage;
};

class SaveRecovery : public test::SaveStoreFixture, public testing::WithParamInterface<DamageCase> {
  protected:
    // Saves two generations, so the second is on disk and the first is its previous copy.
    void SaveTwoGenerations() {
        store().Save(100.0, "credits");
        store().SetInt("levelCurrent", 7);
        // The flush puts 100 and 7 on disk before 200 and 8 are saved, so the first pair is what
        // the previous copies hold.
        store().Flush();
        store().Save(200.0, "credits");
        store().SetInt("levelCurrent", 8);
        DataManager::Dispose();
    }

    void Damage(const std::string& key) {
        const fs::path file = FileOf(key);
        // A key that was never saved may not have a folder yet.
        fs::create_directories(file.parent_path());
        // The old entry has to go first: making a folder, a pipe or a link fails where a regular
        // file already stands.
        fs::remove_all(file);
        switch (GetParam().damage) {
            case Damage::Empty:
                std::ofstream{file};
                break;
            case Damage::Folder:
                // The inner folder keeps it from being empty, so a plain remove or a rename over
                // it would fail.
                fs::create_directories(file / "inside");
                break;
            case Damage::Fifo:
                // Opening a pipe for reading blocks until a writer comes, so a load that simply
                // opened this path would hang the test.
                ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                break;
            case Damage::LinkOutside:
                fs::create_symlink(_outside, file);
                break;
            case Damage::Undecipherable:
                // Written without enciphering, so it fails at the deciphering step. The cases
                // below decipher well and fail later, on their content.
                WriteRaw(key, "not a save at all");
                break;
            case Damage::NotANumber:
                // It starts with a valid number, so a parser that stops at the first bad character
                // would wrongly accept 12.
                WriteEnciphered(key, "12 coins");
                break;
            case Damage::ListsDiffer:
                // Two keys against one value: the lists can't be paired.
                WriteEnciphered(key, R"({"array":["levelCurrent","x"]}-dict-{"array":[8]})");
                break;
            case Damage::BadTableKey:
                // The lists have equal lengths here; it is the '?' inside the key that makes the
                // table unacceptable.
                WriteEnciphered(key, R"({"array":["leve?Current"]}-dict-{"array":[8]})");
                break;
        }
    }

    static double Credits() {
        return store().LoadOrRecover([] { return store().LoadDouble("credits"); });
    }
    static int32_t Level() {
        // The default of 0 differs from both saved levels, 7 and 8, so a fall to the default can't
        // pass for a recovery.
        return store().LoadOrRecover([] { return store().GetInt("levelCurrent", 0); });
    }

    void SetUp() override {
        // The base comes first, as it points the store at the temporary folder and starts it
        // empty.
        SaveStoreFixture::SetUp();
        { std::ofstream(_outside) << "a file of the system"; }
    }

    // Inside the temporary folder, so it is cleaned up with it, but beside the "data" folder that
    // the store writes to. The base class is built first, so _folder is ready here.
    fs::path _outside = _folder.path() / "outside.txt";
};

TEST_P(SaveRecovery, ADamagedFileFallsBackToItsPreviousCopyWithOneLineNamingTheKey) {
    SaveTwoGenerations();
    for (const std::string key : {"credits", "_dictInt"}) {
        Damage(key);
    }
    // Damage goes through the store to find the path, so an instance exists again. Dropping it
    // makes the reads below come from disk.
    DataManager::Dispose();
    LogCapture log;
    EXPECT_EQ(Credits(), 100.0);
    EXPECT_EQ(Level(), 7);
    EXPECT_EQ(log.Count("Save file for key 'credits' is damaged"), 1);
    EXPECT_EQ(log.Count("Save file for key '_dictInt' is damaged"), 1);
    EXPECT_TRUE(log.Contains("loading its previous copy"));

    // What is played from now on is saved in proper files, and nothing outside the data folder is touched.
    store().Save(300.0, "credits");
    store().SetInt("levelCurrent", 9);
    DataManager::Dispose();
    EXPECT_EQ(Credits(), 300.0);
    EXPECT_EQ(Level(), 9);
    // symlink_status doesn't follow links, so this fails if the save went through the link instead
    // of replacing it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(FileOf("credits"))));
    EXPECT_EQ(*TextFile::Read(_outside), "a file of the system");
}

TEST_P(SaveRecovery, WithoutAPreviousCopyTheKeyLoadsAsNeverSavedAndSaysSo) {
    // Nothing was saved before, so there is no earlier copy to fall back to.
    Damage("credits");
    LogCapture log;
    EXPECT_EQ(Credits(), 0.0);
    EXPECT_TRUE(log.Contains("Save file for key 'credits' is damaged"));
    EXPECT_TRUE(log.Contains("it loads as never saved"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveRecovery,
                         testing::Values(DamageCase{"Empty", Damage::Empty},
                                         DamageCase{"Folder", Damage::Folder},
                                         DamageCase{"Fifo", Damage::Fifo},
                                         DamageCase{"LinkOutside", Damage::LinkOutside},
                                         DamageCase{"Undecipherable", Damage::Undecipherable},
                                         DamageCase{"NotANumber", Damage::NotANumber},
                                         DamageCase{"ListsDiffer", Damage::ListsDiffer},
                                         DamageCase{"BadTableKey", Damage::BadTableKey}),
                         [](const auto& info) { return std::string(info.param.name); });

using SaveStoreSafety = test::SaveStoreFixture;

TEST_F(SaveStoreSafety, ATableWhoseLoadFailedIsNotOverwrittenBeforeItIsDecided) {
    store().SetInt("levelCurrent", 23);
    store().SetInt("Smiley_level", 12);
    store().Flush();
    // Makes a second generation, so the table with 23 and 12 becomes the previous copy and the one
    // with 24 is the file emptied below.
    store().SetInt("levelCurrent", 24);
    DataManager::Dispose();
    WriteRaw("_dictInt", "");
    DataManager::Dispose();
    // A write comes first, as the game's first action after start could: the table is decided from its
    // previous copy, then the write lands on top of it.
    store().LoadOrRecover([] { return store().SetInt("tutorialCounter", 1); });
    DataManager::Dispose();
    // 23 and not 24, since the newest table was lost. A write onto an empty table would have lost
    // both this and the 12.
    EXPECT_EQ(store().GetInt("levelCurrent"), 23);
    EXPECT_EQ(store().GetInt("Smiley_level"), 12);
    EXPECT_EQ(store().GetInt("tutorialCounter"), 1);
}

// Every single-bit flip of the table's file loads the same table, or its previous copy after a log line;
// never an empty or a different table.
TEST_F(SaveStoreSafety, EveryBitFlipOfTheTableLoadsItOrItsPreviousCopy) {
    const std::map<std::string, int32_t> older{{"bool_firstStarted", 1},
                                               {"levelCurrent", 22},
                                               {"Smiley_level", 40},
                                               {"Grin_level", 9},
                                               {"tutorialCounter", 3}};
    std::map<std::string, int32_t> newer = older;
    // The two tables differ in this one value, 23 against 22, which tells which copy was loaded.
    newer["levelCurrent"] = 23;
    for (const auto& [key, value] : older) {
        store().SetInt(key, value);
    }
    store().Flush();
    store().SetInt("levelCurrent", 23);
    DataManager::Dispose();
    const fs::path file = FileOf("_dictInt");
    const std::string content = *TextFile::Read(file);

    const auto loaded = [&] {
        std::map<std::string, int32_t> table;
        for (const auto& [key, value] : older) {
            // No saved value is -1, so a key missing from the loaded table makes it differ from
            // both expected ones.
            table[key] = store().LoadOrRecover([&key] { return store().GetInt(key, -1); });
        }
        return table;
    };
    int same = 0;
    int previous = 0;
    Log::SetConsoleEnabled(false);  // a thousand recoveries, each with its line
    for (std::size_t bit = 0; bit < content.size() * 8; ++bit) {
        std::string flipped = content;
        // Bit 13, for example, is in byte 1 under the mask 1 << 5. Each round starts from the
        // untouched content, so just one bit is wrong at a time.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << flipped; }
        // Without this the reads would be answered from the table in memory and never see the
        // flipped file.
        DataManager::Dispose();
        LogCapture log;
        const auto table = loaded();
        if (table == newer) {
            ++same;
        } else {
            ASSERT_EQ(table, older) << "bit " << bit;
            ASSERT_TRUE(log.Contains("Save file for key '_dictInt' is damaged")) << "bit " << bit;
            ++previous;
        }
        // The next flip starts from the same folder: its file back, nothing set aside.
        DataManager::Dispose();
        // Leftovers with ".damaged-" in their name would otherwise pile up over the rounds. The
        // table's own file is rewritten at the start of the next round.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().string().find(".damaged-") != std::string::npos) {
                fs::remove_all(entry.path());
            }
        }
    }
    Log::SetConsoleEnabled(true);
    EXPECT_GT(previous, same) << "most flips are caught";
    // Recorded in the test report for information; apart from the comparison above, the number
    // isn't checked.
    RecordProperty("flips_loading_the_same_table", same);
}

TEST_F(SaveStoreSafety, APurchaseWhoseTableCantBeWrittenIsNotPaidAndIsUndone) {
    test::FaultyFileSystem disk;
    SaveWriter writer(disk);
    DataManager::UseWriter(&writer);
    store().SetInt("Smiley_level", 4);
    store().Save(100.0, "credits");
    store().Flush();

    // Just the rename of the table's file fails. The file for "credits" could still be written, so
    // the price would reach disk alone if the batch didn't hold the three saves together.
    disk.Fail(test::FaultyFileSystem::Call::Rename, ENOSPC, FileOf("_dictInt").filename().string());
    bool undone = false;
    {
        // The inner scope closes the batch before the flush, so the saves go to the writer as one
        // group.
        DataManager::SaveBatch spin;
        store().SetInt("Smiley_level", 5);
        store().SetInt("Smiley_spins", 1);
        store().Save(60.0, "credits");
        spin.OnRolledBack([&] { undone = true; });
    }
    LogCapture log;
    store().Flush();
    EXPECT_TRUE(undone);
    EXPECT_TRUE(log.Contains("undone"));
    EXPECT_EQ(store().GetInt("Smiley_level"), 4);
    // The key didn't exist before the batch, so undoing removes it and the default of -1 comes
    // back.
    EXPECT_EQ(store().GetInt("Smiley_spins", -1), -1);
    EXPECT_FALSE(store().savingOk());
    disk.Heal();
    // The writer and its disk are locals, so the store is disposed and the writer detached before
    // they go out of scope. The reads below then come from a new store.
    DataManager::Dispose();
    DataManager::UseWriter(nullptr);
    EXPECT_EQ(store().LoadDouble("credits"), 100.0) << "the price is never on disk without its level";
    EXPECT_EQ(store().GetInt("Smiley_level"), 4);
}

}  // namespace
// Two purchases that fail together are undone newest first, so the table ends where it stood before both.
TEST_F(SaveStoreSafety, PurchasesThatFailTogetherAreUndoneNewestFirst) {
    test::FaultyFileSystem faulty;
    SaveWriter writer(faulty);
    DataManager::UseWriter(&writer);
    store().SetInt("Smiley_level", 4);
    store().Flush();

    // Calls pass through the held layer to the faulty one, so writes can be delayed first and then
    // fail.
    test::HeldFileSystem held(faulty);
    SaveWriter slow(held);
    DataManager::UseWriter(&slow);
    faulty.Fail(test::FaultyFileSystem::Call::Rename, ENOSPC, FileOf("_dictInt").filename().string());
    store().Save(1.0, "gems");  // the writer waits on this one while both purchases queue up
    std::vector<int32_t> undone;
    for (const int32_t level : {5, 6}) {
        DataManager::SaveBatch spin;
        store().SetInt("Smiley_level", level);
        // The level is captured by value because the callback runs after its loop round has ended.
        spin.OnRolledBack([&undone, level] { undone.push_back(level); });
    }
    LogCapture log;
    held.Release();
    store().Flush();
    EXPECT_EQ(undone, (std::vector<int32_t>{6, 5}));
    // Undoing 6 restores 5, then undoing 5 restores 4. In the opposite order the table would end
    // at 5.
    EXPECT_EQ(store().GetInt("Smiley_level"), 4);
    faulty.Heal();
    DataManager::Dispose();
    DataManager::UseWriter(nullptr);
    EXPECT_EQ(store().GetInt("Smiley_level"), 4);
}

}  // namespace orb
