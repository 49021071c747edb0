/*
 * Tests the parts around the ad units: the clock in 32-bit seconds, delayed actions and
 * connectivity waits, the main-thread dispatcher, the loading overlay and the consent bridge. Work
 * queued on the dispatcher runs when a frame is stepped, so those tests queue, step and then look
 * at what ran. The overlay is ended either by its time-out or by the interstitial's close event,
 * which the tests invoke by hand. The consent bridge gets its answers as text sent to its object
 * by name, or from the local plugin, whose stored answer outlives a scene.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <ostream>
#include <thread>
#include <vector>

#include "ads/AdNetworksHelper.h"
#include "ads/AdsFixture.h"
#include "ads/GDPRConsent.h"
#include "ads/LoadingScreenPopup.h"
#include "ads/MedleyMainThreadDispatcher.h"
#include "platform/services/LocalConsentPlugin.h"

namespace orb::test {
namespace {

struct ClockCase {
    DateTime utc;
    int32_t expected;
    friend void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.utc.ToGeneralString(); }
};

class AdNetworksHelperClock : public testing::TestWithParam<ClockCase> {};

TEST_P(AdNetworksHelperClock, CountsWholeSecondsSince2017AndSaturates) {
    EXPECT_EQ(AdNetworksHelper::SecondsSince2017(GetParam().utc), GetParam().expected);
}

// Fractions are cut: 59.9 s give 59. 1 June 2024 is 2,708 days after the start of 2017, and 2,708
// * 86,400 = 233,971,200. A second before the start gives -1. The years 9999 and 1 lie beyond the
// roughly 68 years that 32 bits reach in either direction, so they stop at the limits instead of
// wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Dates, AdNetworksHelperClock,
    testing::Values(ClockCase{DateTime::FromParts(2017, 1, 1, 0, 0, 59)->AddSeconds(0.9), 59},
                    ClockCase{*DateTime::FromParts(2024, 6, 1), 233'971'200},
                    ClockCase{*DateTime::FromParts(2016, 12, 31, 23, 59, 59), -1},
                    ClockCase{*DateTime::FromParts(9999, 12, 31), std::numeric_limits<int32_t>::max()},
                    ClockCase{*DateTime::FromParts(1, 1, 1), std::numeric_limits<int32_t>::min()}));

class AdsSupportTest : public AdsFixture {
  protected:
    // Outlives the scene, whose units hold handlers on its events.
    ScriptedMediationSdk sdk;
};

TEST_F(AdsSupportTest, DelayedActionsAndConnectivityWaitsRunOnTheManager) {
    AdMediationSdk::SetCurrent(&sdk);
    AdNetworksManager& manager = Manager();
    int delayed = 0;
    // A delay of zero still waits for the next frame, so a caller can rely on its own code
    // finishing first.
    manager.helper().ActionDelayed([&] { ++delayed; }, 0.0f);
    EXPECT_EQ(delayed, 0) << "never inside the call";
    Step();
    EXPECT_EQ(delayed, 1);

    int connected = 0;
    // Online, the action runs inside the call itself, unlike a delayed action; callers must be
    // ready for that.
    manager.helper().WaitInternetConnection([&] { ++connected; });
    EXPECT_EQ(connected, 1) << "online: at once";

    network.SetOffline(true);
    manager.helper().WaitInternetConnection([&] { ++connected; });
    // The wait tests at 5 s and at 10 s. At 5 s the network is still off; it comes back at 7 s,
    // but at 9.9 s no new test has run. Only the step to 10.1 s takes in the second test.
    StepSeconds(7.0f);
    network.SetOffline(false);
    StepSeconds(2.9f);
    EXPECT_EQ(connected, 1) << "tested every 5 s";
    StepSeconds(0.2f);
    EXPECT_EQ(connected, 2);
}

TEST_F(AdsSupportTest, TheDispatcherRunsWhatAnyThreadQueuesInOrderOnTheMainThread) {
    harness->scene.CreateObject("Dispatcher")->AddComponent<MedleyMainThreadDispatcher>();
    MedleyMainThreadDispatcher& dispatcher = *MedleyMainThreadDispatcher::Instance();
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // Sized before the threads start and never resized. The inner vectors are filled by the queued
    // actions on the main thread, so they need no lock; the threads themselves only enqueue.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread index is captured by value, because the loop changes it while the thread
        // runs; the action below copies both indices for the same reason.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                dispatcher.Enqueue(MedleyMainThreadDispatcher::Action([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) {
                        // Atomic because it would be counted up on some other thread, exactly when
                        // the test is about to fail.
                        ++offMain;
                    }
                    seen[t].push_back(i);
                }));
            }
        });
    }
    // Frames run while the threads queue.
    for (int frame = 0; frame < 50; ++frame) {
        Step();
    }
    // After the joins nothing more can be queued, so the single step that follows drains whatever
    // is left.
    for (std::thread& thread : threads) {
        thread.join();
    }
    Step();
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        // An assertion, not an expectation: the loop below would read past the end of a shorter
        // vector. Order is checked within each thread only, since the threads may interleave
        // freely.
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST_F(AdsSupportTest, ADrainRunsWhatItsActionsQueueAndHoldsNoLockWhileTheyRun) {
    harness->scene.CreateObject("Dispatcher")->AddComponent<MedleyMainThreadDispatcher>();
    std::vector<std::string> order;
    MedleyMainThreadDispatcher::Post([&] {
        order.push_back("first");
        MedleyMainThreadDispatcher::Post([&] { order.push_back("queued by the first"); });
        // Another thread queues and is waited for: with the lock held during the action this never ends.
        std::thread([&] {
            MedleyMainThreadDispatcher::Post([&] { order.push_back("from a thread"); });
        }).join();
    });
    // One frame is enough for all three: actions queued during a drain run in that same drain,
    // after those queued earlier. The join inside the first action fixes the thread's post as the
    // third.
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "queued by the first", "from a thread"}));
}

TEST_F(AdsSupportTest, OnlyTheRegisteredDispatcherGivesUpTheRegistration) {
    SceneObject* first = harness->scene.CreateObject("First");
    first->AddComponent<MedleyMainThreadDispatcher>();
    SceneObject* second = harness->scene.CreateObject("Second");
    second->AddComponent<MedleyMainThreadDispatcher>();
    // Read with both dispatchers alive. It must still be the same after the second object is
    // destroyed, so the first one holds the registration and a later one does not take it over.
    MedleyMainThreadDispatcher* registered = MedleyMainThreadDispatcher::Instance();
    harness->scene.Destroy(second);
    Step();
    EXPECT_EQ(MedleyMainThreadDispatcher::Instance(), registered);
    harness->scene.Destroy(first);
    // Destruction is given a frame to complete before the registration is looked at.
    Step();
    EXPECT_FALSE(MedleyMainThreadDispatcher::Exists());
    // With no dispatcher left, asking for it gives null and logs a message; it does not create
    // one.
    EXPECT_EQ(MedleyMainThreadDispatcher::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("the main thread dispatcher object is missing"));
}

class LoadingScreenPopupTest : public AdsFixture {
  protected:
    // The SDK is set before the manager is built. The panel starts inactive, so an active panel in
    // the tests can only come from the popup's Show.
    void SetUp() override {
        AdsFixture::SetUp();
        AdMediationSdk::SetCurrent(&sdk);
        manager = &Manager();
        SceneObject* object = harness->scene.CreateObject("LoadingScreenPopup");
        panel = harness->scene.CreateObject("Panel", object, false);
        popup = object->AddComponent<LoadingScreenPopup>();
        popup->setPanel(panel);
    }
    ScriptedMediationSdk sdk;
    // These three belong to the scene and are invalid once TearDown has dropped the harness.
    AdNetworksManager* manager = nullptr;
    SceneObject* panel = nullptr;
    LoadingScreenPopup* popup = nullptr;
};

TEST_F(LoadingScreenPopupTest, ASecondShowExtendsTheOverlayAndSubscribesOnce) {
    popup->Show();
    EXPECT_TRUE(panel->activeSelf());
    StepSeconds(2.0f);
    popup->Show();
    EXPECT_EQ(manager->interstitial()->onAdClosed.subscriberCount(), 1u);
    // The first show alone would end at 4 s, the second ends at 2 + 4 = 6 s. At 5.9 s the panel is
    // up, past the first deadline; at 6.1 s it is down.
    StepSeconds(3.9f);
    EXPECT_TRUE(panel->activeSelf()) << "up until 4 s after the second show";
    StepSeconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains("### ADS POPUP - UNSUB"));

    log.Clear();
    manager->interstitial()->onAdClosed.Invoke();
    EXPECT_FALSE(log.Contains("### ADS POPUP - Closed/UNSUB"))
        << "after its time-out the close no longer reaches it";
}

TEST_F(LoadingScreenPopupTest, TheInterstitialsCloseTakesTheOverlayDown) {
    popup->Show();
    StepSeconds(1.0f);
    manager->interstitial()->onAdClosed.Invoke();
    // The panel goes down inside the close event, before any frame runs. The frame after it ends
    // the popup's own wait, which logs HIDE1 and not the time-out's UNSUB.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains("### ADS POPUP - HIDE2"));
    Step();
    EXPECT_TRUE(log.Contains("### ADS POPUP - HIDE1"));
    EXPECT_FALSE(log.Contains("### ADS POPUP - UNSUB"));
    EXPECT_EQ(manager->interstitial()->onAdClosed.subscriberCount(), 0u);
}

class GDPRConsentTest : public AdsFixture {
  protected:
    // The plugin is shared by the whole process, so an answer left in it would reach later tests
    // and keep the plugin from asking.
    void TearDown() override {
        LocalConsentPlugin::Local().setAnswer(std::nullopt);
        AdsFixture::TearDown();
    }
};

TEST_F(GDPRConsentTest, OnlyTheExactTextTrueCountsAsConsent) {
    auto* bridge = harness->scene.CreateObject("GDPRConsent")->AddComponent<GDPRConsent>();
    std::vector<bool> adsAnswers, analyticsAnswers;
    Subscription a = bridge->onAdsConsent.Subscribe([&](bool v) { adsAnswers.push_back(v); });
    Subscription b = bridge->onAnalyticsConsent.Subscribe([&](bool v) { analyticsAnswers.push_back(v); });
    const std::string name = bridge->sceneObject().name();
    EXPECT_NE(name, "GDPRConsent") << "a name of its own for the plugin's answers";
    GDPRConsent::SendMessage(name, "submitUserConsentAds", "true");
    GDPRConsent::SendMessage(name, "submitUserConsentAnalytics", "false");
    // Text other than the exact "true" still raises the event, with false: the capital letter and
    // the empty text each add an answer, which makes three.
    GDPRConsent::SendMessage(name, "submitUserConsentAds", "True");
    GDPRConsent::SendMessage(name, "submitUserConsentAds", "");
    EXPECT_EQ(adsAnswers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(analyticsAnswers, std::vector<bool>{false});

    SceneObject* later = harness->scene.CreateObject("GDPRConsent");
    later->AddComponent<GDPRConsent>();
    Step();
    // The first bridge has renamed its object, so this name could only find the second one.
    EXPECT_EQ(harness->scene.Find("GDPRConsent"), nullptr) << "a second bridge destroys its own object";
    EXPECT_EQ(GDPRConsent::instance(), bridge);
}

TEST_F(GDPRConsentTest, TheLocalPluginAsksOnceAndGivesTheStoredAnswerAfterwards) {
    int asked = 0;
    LocalConsentPlugin::Local().setAsker([&](std::function<void(LocalConsentPlugin::Answer)> answer) {
        ++asked;
        answer({true, false});
    });
    for (int run = 0; run < 2; ++run) {
        // Stands for a restart: the old scene and its bridge are gone before the new bridge is
        // added, so it isn't taken for a second one, while the plugin keeps its answer.
        harness = std::make_unique<SceneHarness>();
        auto* bridge = harness->scene.CreateObject("GDPRConsent")->AddComponent<GDPRConsent>();
        std::vector<bool> answers;
        Subscription s = bridge->onAdsConsent.Subscribe([&](bool v) { answers.push_back(v); });
        harness->Step();
        EXPECT_EQ(answers, std::vector<bool>{true}) << "run " << run;
    }
    EXPECT_EQ(asked, 1);
    // The asker holds a reference to the local counter and must be removed before that counter
    // goes out of scope.
    LocalConsentPlugin::Local().setAsker({});
}

}  // namespace
}  // namespace orb::test
