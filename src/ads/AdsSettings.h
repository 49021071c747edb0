#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/MaxAdsBannerUnit.h"
#include "ads/MaxAdsInterstitialAdUnit.h"
#include "ads/MaxAdsRewardedAdUnit.h"

namespace orb {

enum class BannerAdNetworks { none = 0, admob = 1, maxads = 2 };
enum class InterstitialAdNetworks { none = 0, admob = 1, maxads = 2 };
enum class RewardedVideoAdNetworks { none = 0, admob = 1, maxads = 2 };

// One interval rule: from afterMinutes after the first launch on, at least intervalBetweenInterstitials
// seconds between two interstitials (a negative interval forbids them while the rule applies).
struct IntervalsSettings {
    int32_t afterMinutes = 0;
    int32_t intervalBetweenInterstitials = 0;
};

// The rules of one named placement; empty settings mean the global rules.
struct PerInterstitialIntervals {
    std::string name;
    // A negative wait forbids interstitials for the placement.
    int32_t secondsToWaitToShowInterstitialOnFirstLaunch = 0;
    std::vector<IntervalsSettings> settings;
};

// A further interstitial unit under a placement name.
struct AdNetworksInterstitial {
    std::string name;
    std::shared_ptr<MaxAdsInterstitialAdUnit> _interstitial;
};

// Which units the ads manager runs and the rules of its interstitial policy.
struct AdsSettings {
    bool isUseCustomAdUnits = true;
    std::shared_ptr<MaxAdsBannerUnit> banner;
    std::shared_ptr<MaxAdsInterstitialAdUnit> interstitial;
    std::vector<AdNetworksInterstitial> customInterstitials;
    std::shared_ptr<MaxAdsRewardedAdUnit> rewardedVideo;
    bool overrideInterstitialIntervalSettings = false;
    int32_t intervalBetweenInterstitials = 0;
    int32_t secondsToWaitToShowInterstitialOnFirstLaunch = 0;
    // In ascending order of afterMinutes.
    std::vector<IntervalsSettings> intervalsRulesGlobal;
    std::vector<PerInterstitialIntervals> perInterstitialRules;
};

}  // namespace orb
