#pragma once

#include <gtest/gtest.h>

#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace orb::test {

// A test whose data folder, and the preference store read from it, are a fresh folder of its own.
class PreferencesFixture : public testing::Test {
  protected:
    void SetUp() override {
        DataFolder::SetRoot(_folder.path());
        PreferenceStore::Reload();
    }
    void TearDown() override {
        DataFolder::SetRoot({});
        PreferenceStore::Reload();
    }

    TempFolder _folder;
};

}  // namespace orb::test
