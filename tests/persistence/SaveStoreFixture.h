#pragma once

#include <gtest/gtest.h>

#include <string>

#include "persistence/CryptographyManager.h"
#include "persistence/DataManager.h"
#include "platform/device/DeviceId.h"
#include "platform/device/WallClock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/TextFile.h"

namespace orb::test {

// A save store in a data folder of its own, keyed by a known device identifier, with a stopped clock.
class SaveStoreFixture : public testing::Test {
  protected:
    static constexpr const char* kDevice = "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60";

    void SetUp() override {
        DataFolder::SetRoot(_folder.path());
        DeviceId::SetOverride(kDevice);
        WallClock::SetCurrent(&_clock);
        DataManager::Dispose();
    }
    void TearDown() override {
        DataManager::Dispose();
        WallClock::SetCurrent(nullptr);
        DeviceId::SetOverride("");
        DataFolder::SetRoot({});
    }

    static DataManager& store() { return DataManager::instance(); }
    // Both wait for the writer first, so what a test finds at the path is what the store saved.
    std::filesystem::path DataPath() const {
        DataManager::instance().Flush();
        return _folder.path() / "data";
    }
    static std::filesystem::path FileOf(const std::string& key) {
        store().Flush();
        return store().FilePathOf(key);
    }

    // The deciphered text of a key's file, as another reader with the device identifier would see it.
    static std::string Deciphered(const std::string& key) {
        store().Flush();
        const auto content = TextFile::Read(FileOf(key));
        if (!content) {
            return "(no file)";
        }
        return CryptographyManager::instance().DecryptString(*content, kDevice).value_or("(undecipherable)");
    }
    // Puts any text in a key's file the way the store would, to set up what the game didn't write itself.
    static void WriteEnciphered(const std::string& key, const std::string& text,
                                const std::string& device = kDevice) {
        WriteRaw(key, *CryptographyManager::instance().EncryptString(text, device));
    }
    static void WriteRaw(const std::string& key, const std::string& content) {
        store().Flush();
        std::filesystem::create_directories(FileOf(key).parent_path());
        ASSERT_TRUE(TextFile::WriteAtomic(FileOf(key), content));
    }

    TempFolder _folder;
    ManualWallClock _clock{*DateTime::FromParts(2026, 12, 22, 21, 5, 7)};
};

}  // namespace orb::test
