/*
 * Checks that the local advertising identifier is a random-style UUID made once and stored in the
 * preferences, and that the tracking limit shows in the answer.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/device/AdvertisingIdentifier.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/PreferencesFixture.h"

namespace orb {
namespace {

class AdvertisingIdentifierTest : public test::PreferencesFixture {
  protected:
    // The callback writes to a local variable that is returned right away, so this works only with
    // identifiers that answer before Request returns.
    static AdvertisingIdAnswer Ask(IAdvertisingIdentifier& identifier) {
        AdvertisingIdAnswer answer;
        identifier.Request([&answer](AdvertisingIdAnswer value) { answer = std::move(value); });
        return answer;
    }
};

TEST_F(AdvertisingIdentifierTest, TheLocalOneIsMadeOnceAndKeptInThePreferences) {
    const AdvertisingIdAnswer first = Ask(AdvertisingIdentifier::Current());
    EXPECT_TRUE(
        std::regex_match(first.advertisingId,
                         std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first.advertisingId;
    EXPECT_TRUE(first.trackingEnabled);
    EXPECT_EQ(first.error, "");
    // Reading after a reload checks the stored preferences, not just a value set in memory.
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetString(LocalAdvertisingIdentifier::KEY_ADVERTISING_ID),
              first.advertisingId);
    // A fresh instance has to report the same identifier, so it must not make one of its own.
    LocalAdvertisingIdentifier other;
    EXPECT_EQ(Ask(other).advertisingId, first.advertisingId) << "every query reports the one identifier";
}

TEST_F(AdvertisingIdentifierTest, LimitedTrackingIsAnswered) {
    LocalAdvertisingIdentifier identifier;
    identifier.setTrackingLimited(true);
    EXPECT_FALSE(Ask(identifier).trackingEnabled);
}

}  // namespace
}  // namespace orb
