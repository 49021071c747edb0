/*
 * Checks, by counting log lines, when the field asks for advertisements: an interstitial at every
 * third collection and a banner at its start. The fixture puts a scripted SDK in place before the
 * ads manager wakes, then steps once so that the field starts with the manager beside it. Each
 * test opens its log capture after that, so what SetUp logged isn't counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/AdNetworksManager.h"
#include "ads/AdsFixture.h"
#include "ads/MedleyMainThreadDispatcher.h"
#include "field/FieldFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace orb::test {
namespace {

// The field with an ads manager beside it, on an SDK of the test's.
class CollectCounterTest : public FieldFixture {
  protected:
    void SetUp() override {
        FieldFixture::SetUp();
        Log::SetConsoleEnabled(false);
        PreferenceStore::Reload();
        AdMediationSdk::SetCurrent(&sdk);
        Open();
        // Created switched off, so the settings are filled in before SetActive wakes the
        // components.
        SceneObject* object = harness->scene.CreateObject("AdNetworksManager", nullptr, false);
        object->AddComponent<MedleyMainThreadDispatcher>();
        auto* manager = object->AddComponent<AdNetworksManager>();
        manager->settingsDefault.interstitial =
            std::make_shared<MaxAdsInterstitialAdUnit>(std::vector<std::string>{"a1a1a1a1a1a1a1a1"});
        object->SetActive(true);
        harness->Step();
    }
    void TearDown() override {
        // Ends the scene, and the manager with it, while the SDK is still the current one.
        FieldFixture::TearDown();
        AdMediationSdk::SetCurrent(nullptr);
        PreferenceStore::Reload();
        Log::SetConsoleEnabled(true);
    }
    ScriptedMediationSdk sdk;
};

TEST_F(CollectCounterTest, EveryThirdCollectionRequestsAnInterstitialAndStartsAgain) {
    LogCapture log;
    std::vector<int32_t> after;
    for (int32_t value : {1, 2, 3, 1, 2, 3, 0, 6}) {
        // The setter itself makes the request and the reset, so the value read back for 3 or 6 is
        // already 0.
        field->setCollectCounter(value);
        after.push_back(field->collectCounter());
    }
    EXPECT_EQ(after, (std::vector<int32_t>{1, 2, 0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(log.Count("### SHOW INTERSTITIAL "), 3) << "at 3, 3 and 6; never at 0";
}

TEST_F(CollectCounterTest, TheFieldAsksForTheBannerWhenItStarts) {
    LogCapture log;
    Open();  // a field that starts with the manager already there
    SceneObject* object = harness->scene.CreateObject("AdNetworksManager", nullptr, false);
    object->AddComponent<MedleyMainThreadDispatcher>();
    object->AddComponent<AdNetworksManager>();
    object->SetActive(true);
    harness->Step();
    EXPECT_EQ(log.Count("#ADS: Show Banner"), 1);
}

}  // namespace
}  // namespace orb::test
