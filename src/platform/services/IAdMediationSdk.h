#pragma once

#include <cstdint>
#include <string>

#include "platform/services/SdkEvent.h"

namespace orb {

enum class AdBannerPosition { TopCenter, BottomCenter };

// What a rewarded video grants once watched to the end.
struct AdReward {
    std::string label;
    int32_t amount = 0;
};

// The events of the ad-mediation SDK. They arrive on the SDK's own thread, as with a real SDK: handlers
// hand their work to the main thread. Ad-unit ids travel by value, since they outlive the raise.
struct AdMediationEvents {
    SdkEvent<> sdkInitialized;

    SdkEvent<std::string> bannerLoaded, bannerClicked, bannerExpanded, bannerCollapsed;
    SdkEvent<std::string, int32_t> bannerLoadFailed;

    SdkEvent<std::string> interstitialLoaded, interstitialDisplayed, interstitialClicked, interstitialHidden;
    SdkEvent<std::string, int32_t> interstitialLoadFailed, interstitialDisplayFailed;

    SdkEvent<std::string> rewardedLoaded, rewardedDisplayed, rewardedHidden, rewardedClicked;
    SdkEvent<std::string, int32_t> rewardedLoadFailed, rewardedDisplayFailed;
    SdkEvent<std::string, AdReward> rewardedReceivedReward;
};

// The ad-mediation SDK as the ad units use it: consent, initialisation, and per format load, show and hide
// by ad-unit id. Calls come from the main thread. LocalMediationSdk is ours; a phone port puts the
// network's own SDK behind this.
class IAdMediationSdk {
  public:
    virtual ~IAdMediationSdk() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    // The SDK's key is its own business (a setting it reads); initialisation takes none.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;

    AdMediationEvents& events() { return _events; }

  private:
    AdMediationEvents _events;
};

}  // namespace orb
