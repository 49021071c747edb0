/*
 * Checks the basic file operations under the stores: reading, atomic replacement, clearing of
 * temporaries and setting files aside. WriteAtomic goes through a temporary file and a rename, so
 * the tests look both at the target and at what is left beside it. Files that a test needs as a
 * starting point are written directly, past the code under test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/Log.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

// Binary mode keeps the bytes as given. The stream closes at the end of the statement, so the
// content can be read at once.
void WriteDirectly(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

class TextFileTest : public testing::Test {
  protected:
    test::TempFolder _folder;
    std::filesystem::path _file = _folder.path() / "c2F2ZQ==";
};

TEST_F(TextFileTest, ReadsBackWhatWasWrittenAndReplacesIt) {
    EXPECT_FALSE(TextFile::Read(_file).has_value());
    ASSERT_TRUE(TextFile::WriteAtomic(_file, "first value, rather long"));
    // The length is given because the text holds a NUL byte: 6 letters, the NUL and 5 letters make
    // 12. Without it the string would end after "second".
    ASSERT_TRUE(TextFile::WriteAtomic(_file, std::string("second\0value", 12)));
    EXPECT_EQ(TextFile::Read(_file), std::string("second\0value", 12));
    ASSERT_TRUE(TextFile::WriteAtomic(_file, "", TextFile::Durability::Synced));
    // An empty file reads as an empty string, while a missing one gives no value, as at the start.
    EXPECT_EQ(TextFile::Read(_file), "");
    EXPECT_FALSE(std::filesystem::exists(TextFile::TemporaryPathOf(_file)));
}

TEST_F(TextFileTest, FailedWriteLeavesTargetAloneAndLogs) {
    // A folder that holds a file can't be replaced by a file: the rename fails and nothing is left behind.
    const std::filesystem::path blocked = _folder.path() / "blocked";
    std::filesystem::create_directory(blocked);
    WriteDirectly(blocked / "inside", "old");
    LogCapture log;
    EXPECT_FALSE(TextFile::WriteAtomic(blocked, "new"));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
    EXPECT_EQ(TextFile::Read(blocked / "inside"), "old");
    // One entry, the blocked folder itself, so the temporary file is gone too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder.path()), {}), 1);

    EXPECT_FALSE(TextFile::WriteAtomic(_folder.path() / "missing" / "file", "x"));
}

// The extension decides, not the age or the content, and folders are passed over even when their
// name fits. The count returned covers the two files removed; a missing folder counts as 0 and
// isn't an error.
TEST_F(TextFileTest, RemovesOnlyLeftoverTemporaries) {
    WriteDirectly(_folder.path() / "a.tmp", "torn");
    WriteDirectly(_folder.path() / "YWJj.tmp", "torn");
    WriteDirectly(_folder.path() / "YWJj", "kept");
    WriteDirectly(_folder.path() / "YWJj.damaged-20260101T000000Z", "kept");
    std::filesystem::create_directory(_folder.path() / "folder.tmp");

    EXPECT_EQ(TextFile::RemoveTemporaries(_folder.path()), 2);
    EXPECT_FALSE(std::filesystem::exists(_folder.path() / "a.tmp"));
    EXPECT_TRUE(std::filesystem::exists(_folder.path() / "YWJj"));
    EXPECT_TRUE(std::filesystem::exists(_folder.path() / "YWJj.damaged-20260101T000000Z"));
    EXPECT_TRUE(std::filesystem::exists(_folder.path() / "folder.tmp"));
    EXPECT_EQ(TextFile::RemoveTemporaries(_folder.path() / "missing"), 0);
}

// The first copy gets the bare suffix and the next one "-2", so two damaged files set aside under
// the same stamp are both kept.
TEST_F(TextFileTest, MoveAsideNeverOverwritesEarlierCopies) {
    WriteDirectly(_file, "one");
    const auto first = TextFile::MoveAside(_file, ".damaged-X");
    WriteDirectly(_file, "two");
    const auto second = TextFile::MoveAside(_file, ".damaged-X");
    // Both results are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->filename().string(), "c2F2ZQ==.damaged-X");
    EXPECT_EQ(second->filename().string(), "c2F2ZQ==.damaged-X-2");
    EXPECT_EQ(TextFile::Read(*first), "one");
    EXPECT_EQ(TextFile::Read(*second), "two");
    EXPECT_FALSE(std::filesystem::exists(_file));

    LogCapture log;
    // The file was moved away by the second call, so there is nothing left to move: no value and
    // one error.
    EXPECT_FALSE(TextFile::MoveAside(_file, ".damaged-X").has_value());
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
}

}  // namespace
}  // namespace orb
