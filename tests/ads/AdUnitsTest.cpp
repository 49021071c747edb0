/*
 * Runs the banner, interstitial and rewarded units of an AdNetworksManager against the local
 * network SDK and checks what they do when a load, a show or a close goes well or fails. A test
 * sets the network's knobs before the load or show they should affect, builds the manager, then
 * steps frames of 1/64 s and reads the units' state, the captured log and the presenter. Events
 * arrive from the SDK's thread, so their effect is checked only after further frames have run.
 * Times are tested by bracketing: one check just before the expected moment and one just after it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdNetworksManager.h"
#include "ads/AdsFixture.h"
#include "ads/AdsIdRotator.h"
#include "platform/services/LocalMediationSdk.h"

namespace orb::test {
namespace {

// Two ids give a, b, a: the step past the last id wraps to the first. With a single id the wrap
// lands on the same id, so a caller can advance without looking at the count.
TEST(AdsIdRotator, GoesRoundItsListAndStaysOnASingleId) {
    AdsIdRotator two({"a", "b"}, {"ios"});
    EXPECT_EQ(two.currentAdId(), "a");
    two.NextAd();
    EXPECT_EQ(two.currentAdId(), "b");
    two.NextAd();
    EXPECT_EQ(two.currentAdId(), "a");
    AdsIdRotator one({"only"}, {});
    one.NextAd();
    EXPECT_EQ(one.currentAdId(), "only");
    EXPECT_EQ(one.totalAdIds(), 1);
}

// The units on our local network: loads of 0.5 s that always fill unless told otherwise, events from the
// network's worker thread.
class AdUnitsTest : public AdsFixture {
  protected:
    // Equal minimum and maximum delays take the chance out of load times: 0.5 s is 32 frames. The
    // SDK is made current here because the tests build their manager afterwards.
    void SetUp() override {
        AdsFixture::SetUp();
        LocalAdNetworkKnobs knobs;
        knobs.fillRate = 1.0;
        knobs.loadDelayMin = knobs.loadDelayMax = 0.5f;
        knobs.initDelay = 0.25f;
        sdk.setKnobs(knobs);
        AdMediationSdk::SetCurrent(&sdk);
    }
    // Changes a copy of the current knobs and writes the whole set back, so the other knobs keep
    // their values. The parameter is a plain function pointer, so a lambda passed here can't
    // capture anything.
    void SetKnob(void (*change)(LocalAdNetworkKnobs&)) {
        LocalAdNetworkKnobs knobs = sdk.knobs();
        change(knobs);
        sdk.setKnobs(knobs);
    }
    // 1.5 s is 96 frames, enough for the 0.25 s start-up and a 0.5 s load even one after the
    // other. Knobs meant for the first load have to be set before this call.
    AdNetworksManager& Loaded() {
        AdNetworksManager& manager = Manager();
        StepSeconds(1.5f);
        return manager;
    }

    // TearDown drops the scene, and the units in it, before this member is destroyed, so no unit
    // outlives the SDK it is subscribed to.
    LocalMediationSdk sdk;
};

TEST_F(AdUnitsTest, AClosedInterstitialCallsBackOnceOnTheMainThreadThenLoadsTheNextId) {
    AdNetworksManager& manager = Loaded();
    InterstitialAdUnit& unit = *manager.interstitial();
    ASSERT_TRUE(unit.IsLoaded());
    const std::thread::id mainThread = std::this_thread::get_id();
    int closed = 0;
    bool onMainThread = false;
    bool showingAtClose = false;
    manager.ShowInterstitial(
        [&] {
            ++closed;
            onMainThread = std::this_thread::get_id() == mainThread;
            showingAtClose = unit.isShowing();
        },
        "");
    EXPECT_TRUE(unit.isShowing());
    // Showing and load status are separate: the unit is on screen with one advert while its status
    // already belongs to the next one.
    EXPECT_EQ(unit.loadStatus(), AdUnit::LoadStatus::loading) << "the next advert is asked for at once";
    // 5 s are 320 frames; the margin of 4 leaves room for the event to cross from the worker
    // thread to the main thread.
    const int frames = StepUntil([&] { return closed > 0; });
    EXPECT_NEAR(frames, 64 * 5, 4) << "the viewer closes it after 5 s";
    // One more second in which a second callback would show up, and in which the unit drops its
    // showing state, still set while the callback ran.
    Step(64);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(showingAtClose);
    EXPECT_FALSE(unit.isShowing());
    EXPECT_EQ(manager.interstitialsShown(), 1);
    // The list started at the first id, so the second one here proves that the load asked for
    // during the show moved the rotator on.
    const auto* rotated = static_cast<MaxAdsInterstitialAdUnit&>(unit).ids();
    EXPECT_EQ(rotated->currentAdId(), kInterstitialB);
    EXPECT_TRUE(unit.IsLoaded()) << "the next id loaded";
}

TEST_F(AdUnitsTest, AnInterstitialThatFailsToDisplayGivesNoCallbackAndReloadsTwoSecondsLater) {
    // Only the display fails; the fill rate stays 1.0, so the unit does reach the loaded state and
    // the show is really attempted.
    SetKnob([](LocalAdNetworkKnobs& k) { k.displayFailureRate = 1.0; });
    AdNetworksManager& manager = Loaded();
    int closed = 0;
    manager.ShowInterstitial([&] { ++closed; }, "");
    StepUntil([&] { return log.Contains("#Ads_interstitial_max: InterstitialFailedToDisplayEvent "); });
    EXPECT_FALSE(manager.IsShowingInterstitial());
    // Counted after the failure, so the difference below is the reload alone. 1.9 s are 122 frames
    // and 0.2 s are 13 more, which puts the 128 frames of the 2 s wait between the two checks.
    const int loads = log.Count("#Ads_interstitial_max: LOAD");
    StepSeconds(1.9f);
    EXPECT_EQ(log.Count("#Ads_interstitial_max: LOAD"), loads);
    StepSeconds(0.2f);
    EXPECT_EQ(log.Count("#Ads_interstitial_max: LOAD"), loads + 1);
    StepSeconds(10.0f);
    EXPECT_EQ(closed, 0);
}

TEST_F(AdUnitsTest, AFailedInterstitialLoadRetriesTheSameIdAfterFiveSeconds) {
    SetKnob([](LocalAdNetworkKnobs& k) { k.fillRate = 0.0; });
    AdNetworksManager& manager = Manager();
    StepUntil([&] { return log.Contains("#Ads_interstitial_max: OnInterstitialFailedEvent "); });
    EXPECT_TRUE(log.Contains(std::string("#Ads_interstitial_max: OnInterstitialFailedEvent ") +
                             kInterstitialA + " ERR 204"));
    // The same bracketing around 5 s: 314 frames are too few, 327 are past the 320 needed. Unlike
    // the rewarded unit, this one keeps its id after a failed load.
    const int loads = log.Count("#Ads_interstitial_max: LOAD");
    StepSeconds(4.9f);
    EXPECT_EQ(log.Count("#Ads_interstitial_max: LOAD"), loads);
    StepSeconds(0.2f);
    EXPECT_EQ(log.Count("#Ads_interstitial_max: LOAD"), loads + 1);
    EXPECT_EQ(static_cast<MaxAdsInterstitialAdUnit*>(manager.interstitial())->ids()->currentAdId(),
              kInterstitialA);
}

TEST_F(AdUnitsTest, OfflineTheUnitsWaitForTheNetworkAndLoadOnceItIsBack) {
    // Has to come before the manager is built, or the first loads would start online.
    network.SetOffline(true);
    AdNetworksManager& manager = Manager();
    StepSeconds(30.0f);
    EXPECT_EQ(log.Count("#Ads_interstitial_max: NO INTERNET CONNECTION - WAIT TO CONNECT... "), 1)
        << "one wait, not a retry every 5 s";
    EXPECT_EQ(log.Count("#Ads_rewarded_max: NO INTERNET CONNECTION - WAIT TO CONNECT... "), 1);
    EXPECT_FALSE(manager.RewardedVideoLoaded());

    network.SetOffline(false);
    // Connectivity is tested every 5 s, so up to 5 s can pass before the network is noticed; the
    // load then takes 0.5 s, and 0.1 s is slack.
    StepSeconds(5.0f + 0.6f);
    EXPECT_TRUE(manager.interstitial()->IsLoaded());
    EXPECT_TRUE(manager.RewardedVideoLoaded());
}

TEST_F(AdUnitsTest, TheRewardedUnitMovesToTheNextIdAfterEachLoadFailure) {
    SetKnob([](LocalAdNetworkKnobs& k) { k.fillRate = 0.0; });
    AdNetworksManager& manager = Manager();
    auto& unit = static_cast<MaxAdsRewardedAdUnit&>(*manager.rewardedVideo());
    // The first load fails at 0.5 s and the unit turns to the second id at once, before any retry.
    StepSeconds(0.6f);
    EXPECT_EQ(unit.ids()->currentAdId(), kRewardedB);
    // At about 4.2 s the second id must have been loaded and have failed too. With two loads of
    // 0.5 s, that leaves at most 3.2 s for the wait between them.
    StepSeconds(3.6f);
    EXPECT_EQ(unit.ids()->currentAdId(), kRewardedA);
    EXPECT_TRUE(log.Contains(std::string("#Ads_rewarded_max: LOAD ") + kRewardedB));
}

TEST_F(AdUnitsTest, ARewardedShowThatCannotStartSaysWhyAndLoadsOnlyAfterAFailure) {
    AdNetworksManager& manager = Manager();
    auto& unit = *manager.rewardedVideo();
    unit.Show([](bool) { FAIL() << "no show"; });
    EXPECT_TRUE(log.Contains("#Ads_rewarded_max: Still loading ..."));
    EXPECT_EQ(log.Count("#Ads_rewarded_max: LOAD "), 1);

    // A load's fill is settled when it is asked for, so this reaches only the next load, the one
    // that follows the failed display below.
    SetKnob([](LocalAdNetworkKnobs& k) { k.fillRate = 0.0; });
    StepSeconds(1.0f);  // the first load still filled
    SetKnob([](LocalAdNetworkKnobs& k) { k.displayFailureRate = 1.0; });
    unit.Show([](bool) {});
    StepUntil([&] { return log.Contains("#Ads_rewarded_max: FailedToDisplayEvent "); });
    // After the display failure is logged, the unit gets one more frame to ask for its next load.
    Step();
    ASSERT_EQ(unit.loadStatus(), AdUnit::LoadStatus::loading);
    // That load runs with a fill rate of 0 and fails, which brings the unit to the state where
    // Show starts a load instead of a show.
    StepUntil([&] { return unit.loadStatus() == AdUnit::LoadStatus::failed; });
    const int loads = log.Count("#Ads_rewarded_max: LOAD ");
    unit.Show([](bool) {});
    EXPECT_TRUE(log.Contains("#Ads_rewarded_max: Can't show - load..."));
    EXPECT_EQ(log.Count("#Ads_rewarded_max: LOAD "), loads + 1);
}

struct RewardedCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the name; without it a failing
    // case would show the struct's raw bytes.
    friend void PrintTo(const RewardedCase& c, std::ostream* out) { *out << c.name; }
    // The viewer closes the video after this many seconds; the reward comes at 10 s.
    float closeAfter;
    bool watched;
};

class RewardedOutcome : public AdUnitsTest, public testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcome, TheGameHearsOnceWhetherTheVideoWasWatchedToItsReward) {
    // Closing at 60 s comes after the reward at 10 s, so the outcome is true; closing at 4 s comes
    // before it, so it is false.
    sdk.headlessPresenter().setRewardedCloseAfter(GetParam().closeAfter);
    AdNetworksManager& manager = Loaded();
    ASSERT_TRUE(manager.RewardedVideoLoaded());
    std::vector<bool> outcomes;
    bool hiddenBeforeOutcome = false;
    // The outcome is given when the video is hidden, not when the reward arrives: in the first
    // case a reward earned at 10 s is reported only at 60 s.
    manager.ShowRewardedVideo([&](bool watched) {
        outcomes.push_back(watched);
        hiddenBeforeOutcome = log.Contains("#Ads_rewarded_max: HiddenEvent ");
    });
    EXPECT_TRUE(manager.IsShowingRewardedVideo()) << "a pause now knows an advert is up";
    StepSeconds(GetParam().closeAfter + 2.0f);
    // Comparing the whole vector checks the number of calls as well as the value.
    EXPECT_EQ(outcomes, std::vector<bool>{GetParam().watched});
    EXPECT_TRUE(hiddenBeforeOutcome);
    EXPECT_FALSE(manager.IsShowingRewardedVideo());
    EXPECT_EQ(manager.rewardedWatched(), GetParam().watched ? 1 : 0);

    // An event of no show in progress pays nothing.
    ScriptedMediationSdk::FromSdkThread([&] {
        sdk.events().rewardedReceivedReward.Raise(kRewardedA, {"reward", 1});
        sdk.events().rewardedHidden.Raise(kRewardedA);
    });
    StepSeconds(1.0f);
    EXPECT_EQ(outcomes.size(), 1u);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedOutcome,
                         testing::Values(RewardedCase{"WatchedToTheReward", 60.0f, true},
                                         RewardedCase{"ClosedEarly", 4.0f, false}),
                         [](const testing::TestParamInfo<RewardedCase>& info) { return info.param.name; });

TEST_F(AdUnitsTest, TheBannerWaitsForItsFirstLoadAndHonoursAHideMeanwhile) {
    AdNetworksManager& manager = Manager();
    manager.ShowBanner();
    EXPECT_TRUE(log.Contains("#Ads_banner_max: Wait..."));
    StepSeconds(1.0f);
    EXPECT_TRUE(log.Contains("#Ads_banner_max: Wait OK!"));
    EXPECT_TRUE(log.Contains("#Ads_banner_max: SHOWING after waiting"));
    Step();
    EXPECT_TRUE(sdk.presenter().isBannerVisible());

    // A banner of its own, so its first load is still to come.
    harness = std::make_unique<SceneHarness>();
    // A new harness has its own frame time; it must match the step by which the fixture moves the
    // clock.
    harness->frameTime = kFrameTime;
    LocalMediationSdk other;
    other.setKnobs(sdk.knobs());
    AdMediationSdk::SetCurrent(&other);
    AdNetworksManager& second = Manager();
    // The first banner already logged these texts, and they would satisfy the checks below.
    log.Clear();
    second.ShowBanner();
    second.HideBanner();
    StepSeconds(1.0f);
    EXPECT_TRUE(log.Contains("#Ads_banner_max: Wait OK!"));
    EXPECT_TRUE(log.Contains("#Ads_banner_max: Show dismissed!"));
    EXPECT_FALSE(other.presenter().isBannerVisible());
    // The second scene must go before the local SDK its units are subscribed to, and the current
    // SDK must be set back before that local is destroyed.
    harness.reset();
    AdMediationSdk::SetCurrent(&sdk);
}

TEST_F(AdUnitsTest, ABannerLoadFailureOfAnotherIdChangesNothingAndARetryAfterAHideStaysHidden) {
    SetKnob([](LocalAdNetworkKnobs& k) { k.fillRate = 0.0; });
    AdNetworksManager& manager = Manager();
    manager.ShowBanner();
    ScriptedMediationSdk::FromSdkThread(
        [&] { sdk.events().bannerLoadFailed.Raise("ffffffffffffffff", 204); });
    Step();
    EXPECT_TRUE(log.Contains("#Ads_banner_max: LOAD FAILED ffffffffffffffff"));
    EXPECT_EQ(log.Count("#Ads_banner_max: Show..."), 1) << "no retry for an id not in use";

    StepUntil([&] { return log.Contains(std::string("#Ads_banner_max: LOAD FAILED ") + kBannerId); });
    manager.HideBanner();
    // With loads filling again, a banner that stays hidden shows the effect of the hide and not of
    // another failed load.
    SetKnob([](LocalAdNetworkKnobs& k) { k.fillRate = 1.0; });
    StepSeconds(5.0f);
    EXPECT_EQ(log.Count("#Ads_banner_max: Show..."), 1) << "the retry loads but does not show";
    EXPECT_FALSE(static_cast<MaxAdsBannerUnit*>(manager.banner())->isBannerShow());
    EXPECT_FALSE(sdk.presenter().isBannerVisible());
}

}  // namespace
}  // namespace orb::test
