#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/AdUnit.h"
#include "ads/AdsIdRotator.h"

namespace orb {

class IAdMediationSdk;

// The interstitial on the mediation network: loads one advert ahead, shows it, reports its close to the
// game on the main thread, and loads again after every show, close and failure.
class MaxAdsInterstitialAdUnit final : public InterstitialAdUnit {
  public:
    static constexpr float kReloadAfterLoadFailureSeconds = 5.0f;
    static constexpr float kReloadAfterDisplayFailureSeconds = 2.0f;

    MaxAdsInterstitialAdUnit(std::vector<std::string> androidAdUnitID,
                             std::vector<std::string> iosAdUnitID = {});
    ~MaxAdsInterstitialAdUnit() override;

    void Initialize(AdNetworksManager* caller, bool GDPRConsent, float delay) override;
    bool IsLoaded() const override;
    void Show(Callback onAdClosed) override;
    void LoadInterstitial() override;
    void Dispose() override;

    const AdsIdRotator* ids() const { return _ids ? &*_ids : nullptr; }
    MedleyMainThreadDispatcher* mainThreadDispatcher() const;

  private:
    void OnMediationSdkInitialized();
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int32_t errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int32_t errorCode);
    void OnInterstitialDisplayed(const std::string& adUnitId);
    void OnInterstitialClicked(const std::string& adUnitId);
    void OnInterstitialHidden(const std::string& adUnitId);
    IAdMediationSdk& sdk() const;

    std::vector<std::string> androidAdUnitID;
    std::vector<std::string> iosAdUnitID;
    std::optional<AdsIdRotator> _ids;
    SdkSubscriptions _subscriptions;
};

}  // namespace orb
