#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdUnit.h"
#include "ads/AdsIdRotator.h"
#include "platform/routine/Routine.h"

namespace orb {

class IAdMediationSdk;

// The banner on the mediation network: created for the current id on every show, shown once loaded (waiting
// up to 90 s for that), and moved on to the next id when its load fails.
class MaxAdsBannerUnit final : public BannerAdUnit {
  public:
    static constexpr float _TIME_TO_WAIT = 90.0f;
    static constexpr float kRetrySeconds = 3.0f;

    MaxAdsBannerUnit(std::vector<std::string> androidAdUnitID, std::vector<std::string> iosAdUnitID = {});
    ~MaxAdsBannerUnit() override;

    void Initialize(AdNetworksManager* caller, bool GDPRConsent, float delay) override;
    void Show() override;
    void Hide() override;
    void Dispose() override;

    bool isBannerShow() const { return _isBannerShow; }
    bool isInitialized() const { return _isInitialized; }
    const AdsIdRotator* ids() const { return _ids ? &*_ids : nullptr; }
    bool isShowOnInit = false;

  private:
    Routine ShowAfterInit(std::shared_ptr<Lifetime> life);
    void OnBannerAdLoadedEvent(const std::string& adUnitId);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, int32_t errorCode);
    void OnBannerAdClickedEvent(const std::string& adUnitId);
    void RetryShow();
    IAdMediationSdk& sdk() const;

    bool _isBannerShow = false;
    std::vector<std::string> androidAdUnitID;
    std::vector<std::string> iosAdUnitID;
    std::optional<AdsIdRotator> _ids;
    bool _isInitialized = false;
    SdkSubscriptions _subscriptions;
};

}  // namespace orb
