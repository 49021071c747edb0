/*
 * Checks whether a request for an interstitial is granted, given the seconds since the first
 * launch and since the last show, the placement's rules and a stored on/off key. Each case sets
 * both times relative to the current clock, makes one request to a scripted SDK that reports an
 * advert ready, and compares the log line and the effects. A granted request reaches the SDK and
 * restarts the interval; a refused one runs the callback at once. ALLOW in the log line turns
 * False only for a negative wait or interval, so a case can log True and still be refused by time
 * or by the key.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ads/AdNetworksManager.h"
#include "ads/AdsFixture.h"
#include "platform/storage/PreferenceStore.h"

namespace orb::test {
namespace {

struct PolicyCase {
    const char* name;
    friend void PrintTo(const PolicyCase& c, std::ostream* out) { *out << c.name; }
    // The empty placement, like a name with no entry of its own, gets the global wait and rules.
    const char* placement;
    int32_t sinceFirstLaunch;
    // None: no interstitial was ever shown.
    std::optional<int32_t> sinceLastShow;
    int32_t enabledValue;
    bool allowed;
    // The decision's log line after the seconds since the first launch and since the last show.
    const char* line;
};

class InterstitialPolicy : public AdsFixture, public testing::WithParamInterface<PolicyCase> {
  protected:
    // A fallback interval of 100 s, a first-launch wait of 60 s, the global rules 60 s then 30 s from
    // minute 10, and placements of their own.
    static AdsSettings PolicySettings() {
        AdsSettings settings = Settings();
        settings.intervalBetweenInterstitials = 100;
        settings.secondsToWaitToShowInterstitialOnFirstLaunch = 60;
        // Pairs of starting minute and interval in seconds; the last rule whose minute has been
        // reached applies. The fallback of 100 s counts only while no rule has started.
        settings.intervalsRulesGlobal = {{0, 60}, {10, 30}};
        settings.perInterstitialRules = {
            {"shop", 300, {}},        // its own wait, the global rules
            {"late", 0, {{5, 30}}},   // nothing before minute 5: the fallback interval
            {"bonus", 0, {{0, -1}}},  // a negative interval
            {"never", -1, {}},        // a negative wait
        };
        return settings;
    }
    // Outlives the scene, whose units hold handlers on its events.
    ScriptedMediationSdk sdk;
};

TEST_P(InterstitialPolicy, DecidesByTheWaitTheRulesAndTheOnOffKey) {
    const PolicyCase& c = GetParam();
    sdk.interstitialReady = true;
    AdMediationSdk::SetCurrent(&sdk);
    AdNetworksManager& manager = Manager(PolicySettings());
    Step();
    // Read after the step, and no frame runs between here and the request, so the logged
    // differences are exact to the second.
    const int32_t now = Now();
    manager.setFirstLaunchDate(now - c.sinceFirstLaunch);
    // A stored 0 means never shown. The logged difference is then the current time itself, seconds
    // since 2017, which is longer than any interval used here.
    manager.setLastInterstitialShowTime(c.sinceLastShow ? now - *c.sinceLastShow : 0);
    PreferenceStore::SetInt("MEDLEY_ADS_ENABLED", c.enabledValue);
    // Drops what the start-up logged, so the counts below belong to this one request.
    log.Clear();

    int closed = 0;
    manager.ShowInterstitial([&] { ++closed; }, c.placement);

    const std::string expected = std::string("#ADS: Show interstitial ") + c.placement +
                                 " on time l1:" + std::to_string(c.sinceFirstLaunch) +
                                 " Lin:" + std::to_string(c.sinceLastShow ? *c.sinceLastShow : now) + " >> " +
                                 c.line;
    EXPECT_EQ(log.Count(expected), 1) << expected;
    const int warnings = log.Count("#ADS: Calling interstitial but ads are not enabled");
    if (c.allowed) {
        EXPECT_EQ(warnings, 0);
        // The scripted SDK raises no event by itself, so a granted show stays open and its
        // callback stays pending.
        EXPECT_EQ(closed, 0) << "the callback waits for the close";
        EXPECT_EQ(sdk.Count(std::string("showInterstitial:") + kInterstitialA), 1);
        EXPECT_EQ(manager.LastInterstitialShowTime(), now) << "the start of a show restarts the interval";
    } else {
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(closed, 1) << "a refusal runs the callback at once";
        EXPECT_EQ(sdk.Count(std::string("showInterstitial:") + kInterstitialA), 0);
    }
}

// Both limits are strict: a wait of 60 s refuses at 60 and passes at 61, and an interval of 30 s
// refuses at 30. Minutes are whole: 599 s is minute 9, so the 60 s rule refuses 45 s, while 600 s
// is minute 10, where 30 s lets it pass. For "late", 200 s is minute 3, before its rule, so the
// fallback of 100 s refuses 50 s; at 300 s its 30 s rule lets it pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialPolicy,
    testing::Values(
        PolicyCase{"FirstLaunchWaitNotOver", "", 60, std::nullopt, 1, false,
                   "aft:0 intrv:60 fl:60 ALLOW:True"},
        PolicyCase{"FirstLaunchWaitOverBySecond", "", 61, std::nullopt, 1, true,
                   "aft:0 intrv:60 fl:60 ALLOW:True"},
        PolicyCase{"FirstRuleAt599Seconds", "", 599, 45, 1, false, "aft:0 intrv:60 fl:60 ALLOW:True"},
        PolicyCase{"SecondRuleAt600Seconds", "", 600, 45, 1, true, "aft:10 intrv:30 fl:60 ALLOW:True"},
        PolicyCase{"IntervalIsStrict", "", 700, 30, 1, false, "aft:10 intrv:30 fl:60 ALLOW:True"},
        PolicyCase{"LateRulesGiveTheFallbackFirst", "late", 200, 50, 1, false,
                   "aft:0 intrv:100 fl:0 ALLOW:True"},
        PolicyCase{"LateRuleOnceStarted", "late", 300, 50, 1, true, "aft:5 intrv:30 fl:0 ALLOW:True"},
        PolicyCase{"PlacementWaitWithGlobalRules", "shop", 200, 45, 1, false,
                   "aft:0 intrv:60 fl:300 ALLOW:True"},
        PolicyCase{"PlacementAfterItsWait", "shop", 700, 45, 1, true, "aft:10 intrv:30 fl:300 ALLOW:True"},
        PolicyCase{"UnknownPlacementUsesTheGlobalEntry", "other", 61, std::nullopt, 1, true,
                   "aft:0 intrv:60 fl:60 ALLOW:True"},
        PolicyCase{"NegativeIntervalForbids", "bonus", 100000, std::nullopt, 1, false,
                   "aft:0 intrv:-1 fl:0 ALLOW:False"},
        PolicyCase{"NegativeWaitForbids", "never", 100000, std::nullopt, 1, false,
                   "aft:10 intrv:30 fl:-1 ALLOW:False"},
        PolicyCase{"DisabledKey", "", 1000, std::nullopt, 0, false, "aft:10 intrv:30 fl:60 ALLOW:True"},
        PolicyCase{"EnabledOnlyAtExactlyOne", "", 1000, std::nullopt, 2, false,
                   "aft:10 intrv:30 fl:60 ALLOW:True"}),
    [](const testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orb::test
