#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdNetworksHelper.h"
#include "ads/AdNetworksManager.h"
#include "ads/MedleyMainThreadDispatcher.h"
#include "platform/core/SceneObject.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/NetworkReachability.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "support/SceneHarness.h"

namespace orb::test {

// An SDK whose answers a test sets and whose events a test raises, each from a thread of its own as a real
// SDK's would arrive. It records every call it gets as "call:id".
class ScriptedMediationSdk final : public IAdMediationSdk {
  public:
    void SetHasUserConsent(bool value) override { consent = value; }
    void InitializeSdk() override { calls.push_back("init"); }
    bool IsInitialized() const override { return initialized; }
    void CreateBanner(const std::string& id, AdBannerPosition) override {
        calls.push_back("createBanner:" + id);
    }
    void ShowBanner(const std::string& id) override { calls.push_back("showBanner:" + id); }
    void HideBanner(const std::string& id) override { calls.push_back("hideBanner:" + id); }
    void DestroyBanner(const std::string& id) override { calls.push_back("destroyBanner:" + id); }
    void LoadInterstitial(const std::string& id) override { calls.push_back("loadInterstitial:" + id); }
    void ShowInterstitial(const std::string& id) override { calls.push_back("showInterstitial:" + id); }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void LoadRewardedAd(const std::string& id) override { calls.push_back("loadRewarded:" + id); }
    void ShowRewardedAd(const std::string& id) override { calls.push_back("showRewarded:" + id); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }

    // Runs raise on another thread and waits for it.
    template <class Raise>
    static void FromSdkThread(Raise raise) {
        std::thread thread(raise);
        thread.join();
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

    bool consent = false;
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::vector<std::string> calls;
};

// A scene stepped at 1/64 s a frame (sums of frame times stay exact), with the UTC clock moving with game
// time, a preference store in a folder of its own, a reachability the test switches and an SDK of the test's.
class AdsFixture : public testing::Test {
  protected:
    static constexpr float kFrameTime = 1.0f / 64.0f;
    static constexpr const char* kBannerId = "b0b0b0b0b0b0b0b0";
    static constexpr const char* kInterstitialA = "a1a1a1a1a1a1a1a1";
    static constexpr const char* kInterstitialB = "a2a2a2a2a2a2a2a2";
    static constexpr const char* kRewardedA = "c1c1c1c1c1c1c1c1";
    static constexpr const char* kRewardedB = "c2c2c2c2c2c2c2c2";

    void SetUp() override {
        Log::SetConsoleEnabled(false);
        DataFolder::SetRoot(_folder.path());
        PreferenceStore::Reload();
        WallClock::SetCurrent(&clock);
        NetworkReachability::SetCurrent(&network);
        MedleyMainThreadDispatcher::DiscardQueued();
        harness = std::make_unique<SceneHarness>();
        harness->frameTime = kFrameTime;
    }
    void TearDown() override {
        harness.reset();
        MedleyMainThreadDispatcher::DiscardQueued();
        AdMediationSdk::SetCurrent(nullptr);
        NetworkReachability::SetCurrent(nullptr);
        WallClock::SetCurrent(nullptr);
        DataFolder::SetRoot({});
        PreferenceStore::Reload();
        Log::SetConsoleEnabled(true);
    }

    // One unit of each format, no first-launch wait and no interval.
    static AdsSettings Settings() {
        AdsSettings settings;
        settings.banner = std::make_shared<MaxAdsBannerUnit>(std::vector<std::string>{kBannerId});
        settings.interstitial = std::make_shared<MaxAdsInterstitialAdUnit>(
            std::vector<std::string>{kInterstitialA, kInterstitialB});
        settings.rewardedVideo =
            std::make_shared<MaxAdsRewardedAdUnit>(std::vector<std::string>{kRewardedA, kRewardedB});
        settings.overrideInterstitialIntervalSettings = true;
        return settings;
    }
    // The manager's object as the game builds it: the dispatcher, then the manager.
    AdNetworksManager& Manager(AdsSettings settings = Settings(), bool autoInitialize = true) {
        SceneObject* object = harness->scene.CreateObject("AdNetworksManager", nullptr, false);
        object->AddComponent<MedleyMainThreadDispatcher>();
        auto* manager = object->AddComponent<AdNetworksManager>();
        manager->settingsDefault = std::move(settings);
        manager->autoInitialize = autoInitialize;
        object->SetActive(true);
        return *manager;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kFrameTime);
            harness->Step();
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrameTime))); }
    template <class Predicate>
    int StepUntil(Predicate done, int maxFrames = 64 * 60) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (done()) {
                return i;
            }
        }
        return -1;
    }
    static int32_t Now() { return AdNetworksHelper::CurrentTime(); }

    TempFolder _folder;
    ManualWallClock clock{*DateTime::FromParts(2026, 12, 22, 21, 5, 7)};
    LocalNetworkReachability network;
    LogCapture log;
    std::unique_ptr<SceneHarness> harness;
};

}  // namespace orb::test
