/*
 * Drives the local advert network through loads that succeed, find no fill or have no network, and
 * then through a show with nothing ready. Time moves by explicit calls, while the events arrive on
 * a worker thread and are collected under a lock. The checks read the collected events right after
 * advancing, so they depend on the worker having raised all that was due by then.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/LocalMediationSdk.h"
#include "platform/services/NetworkReachability.h"

namespace orb::test {
namespace {

// What the network raised, and whether any of it came on the calling (main) thread.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> events;
    bool onMainThread = false;
    // Taken at construction, so this object must be created on the test's own thread.
    std::thread::id main = std::this_thread::get_id();

    void Add(std::string event) {
        std::lock_guard lock(mutex);
        onMainThread = onMainThread || std::this_thread::get_id() == main;
        events.push_back(std::move(event));
    }
};

TEST(LocalMediationSdk, RaisesLoadsOnItsWorkerAfterTheirDelayAndFailsWithoutFillOrNetwork) {
    LocalNetworkReachability reachability;
    LocalMediationSdk sdk;
    // The network keeps this pointer, and the reachability object is declared first so that it
    // outlives it.
    sdk.setReachability(&reachability);
    LocalAdNetworkKnobs knobs;
    knobs.fillRate = 1.0;
    knobs.loadDelayMin = 0.5f;
    knobs.loadDelayMax = 1.5f;
    sdk.setKnobs(knobs);
    Heard heard;
    const int loaded =
        sdk.events().interstitialLoaded.Add([&](std::string id) { heard.Add("loaded " + id); });
    const int failed = sdk.events().interstitialLoadFailed.Add(
        [&](std::string id, int32_t code) { heard.Add("failed " + id + " " + std::to_string(code)); });

    sdk.LoadInterstitial("a");
    // Just short of the shortest delay of 0.5 seconds.
    sdk.Advance(0.49);
    EXPECT_TRUE(heard.events.empty());
    sdk.Advance(1.5);
    EXPECT_EQ(heard.events, std::vector<std::string>{"loaded a"});
    EXPECT_TRUE(sdk.IsInterstitialReady("a"));

    knobs.fillRate = 0.0;
    sdk.setKnobs(knobs);
    sdk.LoadInterstitial("b");
    // The load of b was requested while still online, so it fails for lack of fill and not for
    // lack of network.
    reachability.SetOffline(true);
    sdk.LoadInterstitial("c");
    sdk.Advance(3.0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded a", "failed c -1009", "failed b 204"}));
    EXPECT_FALSE(heard.onMainThread) << "events come on the network's own thread";

    sdk.ShowInterstitial("b");
    // Added after the show request but still in time, because the failure is raised during the
    // advance below.
    const int displayFailed = sdk.events().interstitialDisplayFailed.Add([&](std::string id, int32_t code) {
        heard.Add("display failed " + id + " " + std::to_string(code));
    });
    sdk.Advance(3.1);
    EXPECT_EQ(heard.events.back(), "display failed b -24") << "nothing ready to show";
    // The handlers refer to local variables that are destroyed before the network is.
    sdk.events().interstitialLoaded.Remove(loaded);
    sdk.events().interstitialLoadFailed.Remove(failed);
    sdk.events().interstitialDisplayFailed.Remove(displayFailed);
}

}  // namespace
}  // namespace orb::test
