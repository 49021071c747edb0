/*
 * Checks that preferences survive a reload from disk, keep their types and recover from a damaged
 * file. Setters change the store and queue a write with the shared SaveWriter; Reload makes the
 * store go back to the file, which is how the tests tell saved values from remembered ones. The
 * fixture gives each test a fresh data folder, and File() flushes the writer before a test touches
 * the file itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/PreferencesFixture.h"
#include "platform/storage/SaveWriter.h"

namespace orb {
namespace {

class PreferenceStoreTest : public test::PreferencesFixture {
  protected:
    // Waits for the writer first, so what the test finds or puts at the path isn't overtaken by a queued
    // write.
    std::filesystem::path File() const {
        SaveWriter::Shared().Flush();
        return _folder.path() / PreferenceStore::kFileName;
    }
};

TEST_F(PreferenceStoreTest, EveryChangeSurvivesAReload) {
    EXPECT_TRUE(PreferenceStore::SetInt("soundLevel", -7));
    EXPECT_TRUE(PreferenceStore::SetFloat("music", 1.0f));
    EXPECT_TRUE(PreferenceStore::SetFloat("sound", 0.1f));
    EXPECT_TRUE(PreferenceStore::SetString("FIRST_LAUNCH_DATE", "12/22/2026 9:05:07 PM \xc3\xa9"));
    EXPECT_TRUE(PreferenceStore::SetInt("gone", 1));
    EXPECT_TRUE(PreferenceStore::DeleteKey("gone"));

    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("soundLevel"), -7);
    EXPECT_EQ(PreferenceStore::GetFloat("music"), 1.0f);  // a whole float stays a float
    EXPECT_EQ(PreferenceStore::GetFloat("sound"), 0.1f);
    EXPECT_EQ(PreferenceStore::GetString("FIRST_LAUNCH_DATE"), "12/22/2026 9:05:07 PM \xc3\xa9");
    EXPECT_FALSE(PreferenceStore::HasKey("gone"));
    EXPECT_FALSE(std::filesystem::exists(_folder.path() / "preferences.json.tmp"));
}

// Nothing is converted between types, even where the value would fit: the float 2.0 isn't read as
// an int, nor the int 3 as a float or a string.
TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    PreferenceStore::SetString("text", "5");
    PreferenceStore::SetFloat("ratio", 2.0f);
    PreferenceStore::SetInt("count", 3);
    EXPECT_EQ(PreferenceStore::GetInt("text", 9), 9);
    EXPECT_EQ(PreferenceStore::GetInt("ratio", 9), 9);
    EXPECT_EQ(PreferenceStore::GetFloat("count", 0.5f), 0.5f);
    EXPECT_EQ(PreferenceStore::GetString("count", "none"), "none");
    EXPECT_EQ(PreferenceStore::GetInt("never"), 0);
    EXPECT_FALSE(PreferenceStore::HasKey("never"));
}

TEST_F(PreferenceStoreTest, RefusesNonFiniteFloats) {
    PreferenceStore::SetFloat("sound", 0.5f);
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::SetFloat("sound", std::nanf("")));
    EXPECT_FALSE(PreferenceStore::SetFloat("sound", INFINITY));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 2);
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetFloat("sound"), 0.5f);
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // The first text breaks off before its closing brace; the second is valid JSON, but an array
    // and not an object.
    for (const char* damaged : {"{\"sound\": 0.5", "[1, 2]"}) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the store looks at the file.
        std::ofstream(File()) << damaged;
        PreferenceStore::Reload();
        // Capturing starts after Reload and still sees the message, because the damaged file is
        // read by the first Get.
        LogCapture log;
        EXPECT_EQ(PreferenceStore::GetFloat("sound", -1.0f), -1.0f) << damaged;
        EXPECT_TRUE(log.Contains("Preference file is damaged; set aside as preferences.json.damaged-"));
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.path())) {
        setAside += entry.path().filename().string().starts_with("preferences.json.damaged-") ? 1 : 0;
    }
    EXPECT_EQ(setAside, 2);  // the second never overwrites the first

    // Setting the damaged file aside leaves the name free, so saving works as in a new folder.
    EXPECT_TRUE(PreferenceStore::SetInt("soundLevel", 2));
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("soundLevel"), 2);
}

}  // namespace
}  // namespace orb
