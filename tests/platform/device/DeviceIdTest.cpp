/*
 * Checks where the device identifier comes from: an override first, then the machine-id file, and
 * last an identifier made once and kept in the data folder. The sources are static settings, so
 * the fixture points them into a temporary folder before each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/DeviceId.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"

namespace orb {
namespace {

class DeviceIdTest : public testing::Test {
  protected:
    void SetUp() override {
        DataFolder::SetRoot(_folder.path() / "data-root");
        DeviceId::SetOverride("");
        DeviceId::SetMachineIdPath(_machineId);
    }
    void TearDown() override {
        // These settings outlive the fixture, so they must stop pointing into its folder before
        // that goes.
        DeviceId::SetMachineIdPath({});
        DataFolder::SetRoot({});
    }
    void WriteMachineId(const std::string& content) {
        std::ofstream(_machineId) << content;
        DeviceId::SetMachineIdPath(_machineId);  // forgets what was read before
    }

    test::TempFolder _folder;
    // Members are initialised in the order they are declared, so this must stay below the folder
    // it is built from.
    std::filesystem::path _machineId = _folder.path() / "machine-id";
};

TEST_F(DeviceIdTest, OverrideWinsOverTheMachineId) {
    WriteMachineId("0123456789abcdef0123456789abcdef\n");
    DeviceId::SetOverride("phone-42");
    EXPECT_EQ(DeviceId::UniqueIdentifier(), "phone-42");
    DeviceId::SetOverride("");
    EXPECT_EQ(DeviceId::UniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST_F(DeviceIdTest, WithoutAMachineIdOneIsMadeOnceAndKeptInTheDataFolder) {
    // Null leaves the file unwritten; the second pass writes only white space, which must count as
    // no identifier too.
    for (const char* machineId : {static_cast<const char*>(nullptr), " \n"}) {
        if (machineId) {
            WriteMachineId(machineId);
        }
        const std::string made = DeviceId::UniqueIdentifier();
        EXPECT_EQ(made.size(), 32u);
        EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos) << made;
        EXPECT_EQ(DeviceId::UniqueIdentifier(), made);

        std::ifstream kept(_folder.path() / "data-root" / DeviceId::kFileName);
        std::string stored;
        kept >> stored;
        EXPECT_EQ(stored, made);
    }

    // A new data folder without the file gets an identifier of its own.
    const std::string first = DeviceId::UniqueIdentifier();
    DataFolder::SetRoot(_folder.path() / "other-root");
    EXPECT_NE(DeviceId::UniqueIdentifier(), first);
    DataFolder::SetRoot(_folder.path() / "data-root");
    EXPECT_EQ(DeviceId::UniqueIdentifier(), first);
}

}  // namespace
}  // namespace orb
