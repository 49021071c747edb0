/*
 * Checks that AppEnvironment::Apply turns a set of options into process-wide state, and that it
 * refuses paths it cannot use. The fixture gives a test its own temporary folder holding one
 * regular file, and the tests build their paths beneath it. An empty result means success, while a
 * refusal carries an exit status and a message. Log, data root and device id outlive a single
 * test, so the teardown puts them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/app/AppEnvironment.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceId.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace orb::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, and the process-wide settings that Apply touches put back afterwards.
class AppEnvironmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name keeps the tests of one
        // process apart.
        _folder =
            fs::temp_directory_path() / ("orbsmash-env-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        // A path that leads through a regular file fails whatever rights the user has, unlike one
        // blocked by permissions, which root could still open.
        std::ofstream(_folder / "plain-file") << "not a folder";
    }
    void TearDown() override {
        // The settings go back before the folder is deleted, because the log file and the data
        // root may lie inside it.
        Log::Configure("", LogLevel::Info);
        DataFolder::SetRoot({});
        DeviceId::SetOverride("");
        fs::remove_all(_folder);
    }
    const fs::path& folder() const { return _folder; }

  private:
    fs::path _folder;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    // The default-constructed iterator marks the end of the stream. A file that cannot be opened
    // gives an empty string, so a search in it fails.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(AppEnvironmentTest, AppliesEveryOptionToTheProcess) {
    AppOptions options;
    options.dataDir = folder() / "nested" / "data";
    options.deviceId = "device-for-test";
    options.logFile = (folder() / "run.log").string();
    options.seed = 42;

    ASSERT_FALSE(AppEnvironment::Apply(options));

    EXPECT_EQ(DataFolder::Root(), options.dataDir);
    ASSERT_TRUE(fs::is_directory(options.dataDir));
    std::vector<std::string> left;
    // Neither "nested" nor "data" existed before, so Apply had to create both levels. Directory
    // order is unspecified, hence the sort before comparing.
    for (const auto& entry : fs::recursive_directory_iterator(options.dataDir)) {
        left.push_back(fs::relative(entry.path(), options.dataDir).string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"data", "data/backup", "orbsmash.lock"}))
        << "the write checks must leave nothing behind";
    EXPECT_EQ(DeviceId::UniqueIdentifier(), "device-for-test");

    // The standard fixes this generator's output for a seed, so equal first draws prove that the
    // seed arrived and that nothing drew from the engine in between.
    std::mt19937_64 reference(42);
    EXPECT_EQ(Random::engine()(), reference());

    Log::Info("a line for the log file");
    Log::Flush();
    EXPECT_NE(ReadAll(options.logFile).find("a line for the log file"), std::string::npos);
}

struct UnusablePath {
    const char* flag;
    // Relative to the test folder, which holds a regular file "plain-file".
    const char* path;
};

class AppEnvironmentUnusable : public AppEnvironmentTest,
                               public ::testing::WithParamInterface<UnusablePath> {};

TEST_P(AppEnvironmentUnusable, RefusedWithStatus2AndTheFlagNamed) {
    AppOptions options;
    const std::string path = (folder() / GetParam().path).string();
    if (std::string(GetParam().flag) == "--log") {
        options.logFile = path;
    } else if (std::string(GetParam().flag) == "--timeline") {
        // The data folder is usable here, which leaves the timeline path as the one thing to
        // refuse.
        options.dataDir = folder() / "data";
        options.timeline = path;
    } else {
        options.dataDir = path;
    }
    const auto exit = AppEnvironment::Apply(options);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->status, 2);
    EXPECT_NE(exit->message.find(GetParam().flag), std::string::npos) << exit->message;
    EXPECT_NE(exit->message.find(path), std::string::npos) << exit->message;
}

INSTANTIATE_TEST_SUITE_P(Paths, AppEnvironmentUnusable,
                         ::testing::Values(UnusablePath{"--log", "plain-file/run.log"},
                                           UnusablePath{"--data-dir", "plain-file"},
                                           UnusablePath{"--data-dir", "plain-file/data"},
                                           UnusablePath{"--timeline", "plain-file/balance.csv"}));

}  // namespace
}  // namespace orb::test
