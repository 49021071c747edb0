/*
 * Drives AdNetworksManager against a scripted mediation SDK and checks which requests reach the
 * SDK, which callbacks run and what is logged. SDK events are raised through FromSdkThread and
 * show their effect only after the scene is stepped, so a test raises, steps and then checks.
 * Manager() hands back an initialised manager, while Manager(Settings(), false) leaves the call to
 * Initialize to the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ads/AdNetworksManager.h"
#include "ads/AdsFixture.h"
#include "ads/GDPRConsent.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/services/LocalConsentPlugin.h"

namespace orb::test {
namespace {

// Makes the scripted SDK current before a test builds its manager, so the manager's calls are
// recorded in sdk and can be counted there by name.
class AdNetworksManagerTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        AdMediationSdk::SetCurrent(&sdk);
    }
    // Initialised, a second past the first launch, with a ready interstitial.
    AdNetworksManager& Ready() {
        AdNetworksManager& manager = Manager();
        sdk.interstitialReady = true;
        // 1.5 s passes the one-second mark with half a second to spare.
        StepSeconds(1.5f);
        return manager;
    }
    ScriptedMediationSdk sdk;
};

// Two kinds of refusal are told apart here: a request made during a show gets a log line and no
// callback, while one refused by the interval does call back, so its caller can carry on.
TEST_F(AdNetworksManagerTest, ARequestDuringAShowIsTurnedAwayAndTheCloseRestartsTheInterval) {
    AdNetworksManager& manager = Ready();
    int closed = 0;
    bool showingAtClose = false;
    // The flag is sampled inside the callback, because by the time the step returns it has already
    // been cleared.
    manager.ShowInterstitial([&] { ++closed, showingAtClose = manager.IsShowingInterstitial(); }, "");
    ASSERT_TRUE(manager.IsShowingInterstitial());

    int second = 0;
    manager.ShowInterstitial([&] { ++second; }, "");
    EXPECT_EQ(log.Count("# Interstitial showing now! Returning"), 1);

    // Ten seconds between the start and the close keep the two times apart; without them the check
    // of LastInterstitialShowTime could not tell which one was stored.
    StepSeconds(10.0f);
    ScriptedMediationSdk::FromSdkThread([&] { sdk.events().interstitialHidden.Raise(kInterstitialA); });
    EXPECT_EQ(closed, 0) << "the close reaches the game on the main thread, in the next frame";
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(showingAtClose) << "the callback runs before isShowing is cleared";
    EXPECT_FALSE(manager.IsShowingInterstitial());
    EXPECT_EQ(second, 0) << "the turned-away request never calls back";
    EXPECT_EQ(manager.LastInterstitialShowTime(), Now()) << "the close time, not the start time";

    // A fallback interval of 0 still needs one second more than the close.
    manager.ShowInterstitial([&] { ++second; }, "");
    EXPECT_TRUE(log.Contains("Lin:0 >> aft:0 intrv:0"));
    EXPECT_EQ(second, 1) << "refused by the interval, with the callback";
}

// Follows one rewarded video from loaded to closed. An interstitial asked for meanwhile must not
// reach the SDK, and the close of the video must restart the interstitial interval.
TEST_F(AdNetworksManagerTest, AWatchedRewardedVideoCallsBackOnceAndRestartsTheInterval) {
    AdNetworksManager& manager = Ready();
    ScriptedMediationSdk::FromSdkThread([&] { sdk.events().rewardedLoaded.Raise(kRewardedA); });
    Step();
    ASSERT_TRUE(manager.RewardedVideoLoaded());
    // A marker value, so the later comparison with Now() passes only if the close of the video has
    // overwritten it.
    manager.setLastInterstitialShowTime(1000);

    // Keeps each outcome in order, so one comparison proves both the value and that there was a
    // single call.
    std::vector<bool> outcomes;
    manager.ShowRewardedVideo([&](bool watched) { outcomes.push_back(watched); });
    EXPECT_TRUE(manager.IsShowingRewardedVideo());
    int turnedAway = 0;
    manager.ShowInterstitial([&] { ++turnedAway; }, "");
    EXPECT_EQ(sdk.Count(std::string("showInterstitial:") + kInterstitialA), 0)
        << "never an interstitial on top of a rewarded video";

    StepSeconds(5.0f);
    // All four events are raised before the next step, so the manager has to handle them in the
    // order they came: the reward first, then the close that reports it.
    ScriptedMediationSdk::FromSdkThread([&] {
        sdk.events().rewardedDisplayed.Raise(kRewardedA);
        sdk.events().rewardedReceivedReward.Raise(kRewardedA, {"reward", 1});
        sdk.events().rewardedHidden.Raise(kRewardedA);
        sdk.events().rewardedHidden.Raise(kRewardedA);  // a duplicate pays nothing
    });
    Step(2);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(manager.rewardedWatched(), 1);
    EXPECT_EQ(manager.LastInterstitialShowTime(), Now());
    EXPECT_FALSE(manager.IsShowingRewardedVideo());
}

// A request made before the initialisation whose advert is ready after this many frames of 1/64 s.
class WaitAndShowBudget : public AdNetworksManagerTest, public testing::WithParamInterface<int> {};

TEST_P(WaitAndShowBudget, RunsTheDecisionAgainOnlyWithinThreeSeconds) {
    const int readyAfterFrames = GetParam();
    // At 1/64 s a frame, 186 frames are 2.906 s and in time, 192 are exactly 3 s and already too
    // late, and 400 are 6.25 s. The fraction is exact in binary, so 192 lands on the limit without
    // rounding.
    const bool inTime = readyAfterFrames * kFrameTime < 3.0f;
    AdNetworksManager& manager = Manager(Settings(), false);
    StepSeconds(2.0f);
    int closed = 0;
    manager.ShowInterstitial([&] { ++closed; }, "");
    // One frame short, so the advert is ready for the frame whose number is the parameter: 185
    // steps here, then the 186th finds it.
    Step(readyAfterFrames - 1);
    // A first launch 100 s back keeps the wait after a first launch from deciding the result.
    manager.setFirstLaunchDate(Now() - 100);
    manager.Initialize(false);
    sdk.interstitialReady = true;
    Step(4);
    EXPECT_EQ(log.Contains("#ADS: WAIT INTERSTITIAL SHOW"), inTime);
    EXPECT_EQ(sdk.Count(std::string("showInterstitial:") + kInterstitialA), inTime ? 1 : 0);
    // Zero in both cases: in time, the advert is on screen and no close has been raised; too late,
    // the request has lapsed without calling back.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(harness->scene.routines().CountOwnedBy(&manager), 0) << "no routine left waiting";
}

INSTANTIATE_TEST_SUITE_P(Frames, WaitAndShowBudget, testing::Values(186, 192, 400),
                         [](const testing::TestParamInfo<int>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name.
                             return "ReadyAfter" + std::to_string(info.param) + "Frames";
                         });

// Banner wishes made before the initialisation replace one another: show, show, hide ends as hide,
// so no banner is created. The wait is logged once for all three. Once initialised, ShowBanner
// reaches the SDK at once, without a step.
TEST_F(AdNetworksManagerTest, BeforeInitialisationOnlyTheLatestBannerWishCounts) {
    AdNetworksManager& manager = Manager(Settings(), false);
    EXPECT_FALSE(manager.RewardedVideoLoaded()) << "nothing could be shown yet";
    // Any call fails the test, so a video asked for too early must neither answer now nor be kept
    // for after the initialisation.
    manager.ShowRewardedVideo([](bool) { FAIL(); });
    manager.ShowBanner();
    manager.ShowBanner();
    manager.HideBanner();
    manager.Initialize(false);
    Step(3);
    EXPECT_EQ(log.Count("#ADS: Waiting for init"), 1);
    EXPECT_EQ(sdk.Count(std::string("createBanner:") + kBannerId), 0);

    manager.ShowBanner();
    EXPECT_EQ(sdk.Count(std::string("createBanner:") + kBannerId), 1);

    log.Clear();
    manager.Initialize(false);
    EXPECT_TRUE(log.Contains("True  True"));
    EXPECT_TRUE(log.Contains("#ADS: Already intitalized DEFAULT - no need to reset"));
    EXPECT_EQ(sdk.Count("init"), 1) << "the SDK is initialised once";
}

// The SDK starts without consent and is given it only once the GDPRConsent component has run and
// passed the stored answer on.
TEST_F(AdNetworksManagerTest, TheSdkHearsThePlayersConsentNotAnAssumedOne) {
    // The answer lives in the shared plugin, not in the fixture, so the last line of the test
    // clears it to keep it from the tests that follow.
    LocalConsentPlugin::Local().setAnswer(LocalConsentPlugin::Answer{true, false});
    AdNetworksManager& manager = Manager();
    EXPECT_TRUE(manager.initialized());
    EXPECT_FALSE(sdk.consent) << "no answer yet: no consent";
    SceneObject* bridge = harness->scene.CreateObject("GDPRConsent");
    bridge->AddComponent<GDPRConsent>();
    Step();
    EXPECT_TRUE(sdk.consent);
    EXPECT_TRUE(log.Contains("GDPRConsent: submitUserConsentAds called with value:true"));
    LocalConsentPlugin::Local().setAnswer(std::nullopt);
}

// The same placement name is added twice; the manager must stay uninitialised and name the
// placement in the log.
TEST_F(AdNetworksManagerTest, ADuplicatePlacementStopsTheInitialisationWithALogLine) {
    AdsSettings settings = Settings();
    for (int i = 0; i < 2; ++i) {
        settings.customInterstitials.push_back(
            {"shop", std::make_shared<MaxAdsInterstitialAdUnit>(std::vector<std::string>{kInterstitialB})});
    }
    AdNetworksManager& manager = Manager(std::move(settings));
    EXPECT_FALSE(manager.initialized());
    EXPECT_TRUE(log.Contains("#ADS: interstitial placement name \"shop\" is empty or used twice"));
}

// Answers from a thread of its own, as a phone's query does.
class ThreadedAdvertisingIdentifier final : public IAdvertisingIdentifier {
  public:
    void Request(Callback callback) override {
        // The join means the callback has finished before Request returns, so the test needs no
        // waiting, yet the answer still arrives on a foreign thread.
        std::thread([callback] { callback({"38400000-8cf0-11bd-b23e-10b96e40000d", true, ""}); }).join();
    }
};

TEST_F(AdNetworksManagerTest, TheAdvertisingIdIsKeptWholeAndLoggedMasked) {
    ThreadedAdvertisingIdentifier identifier;
    AdvertisingIdentifier::SetCurrent(&identifier);
    AdNetworksManager& manager = Manager();
    // The answer has already been given on the other thread, but the manager takes it over only in
    // the next step.
    EXPECT_FALSE(manager.advertisingId().has_value());
    Step();
    EXPECT_EQ(manager.advertisingId().value_or(""), "38400000-8cf0-11bd-b23e-10b96e40000d");
    // The mask leaves the last four of the 36 characters readable; the next check makes sure that
    // the first block appears nowhere in the log.
    EXPECT_TRUE(log.Contains("#ADS: advertisingId ********************************000d True "));
    EXPECT_FALSE(log.Contains("38400000"));
    // The identifier is a local object, so the shared pointer to it has to be cleared before the
    // test returns.
    AdvertisingIdentifier::SetCurrent(nullptr);
}

}  // namespace
}  // namespace orb::test
