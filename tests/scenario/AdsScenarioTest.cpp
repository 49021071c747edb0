#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "ads/AdNetworksManager.h"
#include "economy/CurrencyController.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/LocalConsentPlugin.h"
#include "platform/services/LocalMediationSdk.h"
#include "platform/services/NetworkReachability.h"
#include "platform/storage/PreferenceStore.h"
#include "scenario/GameSceneFixture.h"

namespace orb::test {
namespace {

// The real game with advertising on our local network: 7 loads in 10 fill, and the device offline for a
// minute and a half; the UTC clock moves with game time, as it would for a player.
class AdsScenario : public GameSceneFixture {
  protected:
    static constexpr double kOfflineFrom = 240.0;
    static constexpr double kOfflineSeconds = 90.0;

    void SetUp() override {
        GameSceneFixture::SetUp();
        PreferenceStore::Reload();
        LocalAdNetworkKnobs knobs;
        knobs.fillRate = 0.7;
        knobs.seed = 5;
        network.setKnobs(knobs);
        AdMediationSdk::SetCurrent(&network);
        reachability.AddOfflinePeriod(kOfflineFrom, kOfflineSeconds);
        NetworkReachability::SetCurrent(&reachability);
        LocalConsentPlugin::Local().setAnswer(LocalConsentPlugin::Answer{true, true});
    }
    void TearDown() override {
        Close(false);
        LocalConsentPlugin::Local().setAnswer(std::nullopt);
        NetworkReachability::SetCurrent(nullptr);
        AdMediationSdk::SetCurrent(nullptr);
        GameSceneFixture::TearDown();
        PreferenceStore::Reload();
    }

    LocalMediationSdk network;
    LocalNetworkReachability reachability;
};

TEST_F(AdsScenario, TenMinutesOfAutoplayShowInterstitialsOnlyAsThePolicyAllowsAndNeverStall) {
    LogCapture log;
    AppOptions options = Autoplay();
    options.summary = true;
    Open(options);
    std::vector<double> shownAt;
    int32_t shown = 0;
    int64_t collectionsOffline = 0;
    for (int frame = 0; frame < 600 * kFramesPerSecond; ++frame) {
        _clock.Advance(kFrameTime);
        Step();
        const AdNetworksManager* ads = AdNetworksManager::instance();
        ASSERT_NE(ads, nullptr);
        if (ads->interstitialsShown() != shown) {
            shown = ads->interstitialsShown();
            shownAt.push_back(scene->clock().time());
        }
        const double now = scene->clock().time();
        if (now >= kOfflineFrom && now < kOfflineFrom + kOfflineSeconds) {
            collectionsOffline = log.Count("### SHOW INTERSTITIAL ");
        }
    }
    EXPECT_NEAR(scene->clock().time(), 600.0, 0.1);

    // The game's policy: 120 s after the first launch, then 120 s from one close to the next start (a show
    // lasts 5 s), so starts lie more than 125 s apart.
    ASSERT_GE(shownAt.size(), 2u);
    EXPECT_GT(shownAt.front(), 120.0);
    for (size_t i = 1; i < shownAt.size(); ++i) {
        EXPECT_GT(shownAt[i] - shownAt[i - 1], 125.0) << "show " << i;
    }
    EXPECT_GT(log.Count("#ADS: Calling interstitial but ads are not enabled"), 0)
        << "most requests are refused";
    EXPECT_GT(log.Count("#Ads_interstitial_max: NO INTERNET CONNECTION - WAIT TO CONNECT... "), 0);
    EXPECT_GT(collectionsOffline, 0) << "the player kept collecting while offline";
    EXPECT_GT(log.Count("### SHOW INTERSTITIAL "), collectionsOffline) << "and after";
    // A request whose advert was not ready waited at most 3 s, and each such wait ended.
    EXPECT_EQ(log.Count("#ADS: WAIT INTERSTITIAL..."), log.Count("#ADS: WAIT INTERSTITIAL TIME = "));

    scene->SendApplicationQuit();
    const nlohmann::json line = nlohmann::json::parse(summary.str());
    EXPECT_EQ(line["interstitials_shown"].get<int>(), static_cast<int>(shownAt.size()));
    EXPECT_EQ(line["rewarded_watched"].get<int>(), 0);
}

}  // namespace
}  // namespace orb::test
