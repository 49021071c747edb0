#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdUnit.h"
#include "ads/AdsIdRotator.h"

namespace orb {

class IAdMediationSdk;

// The rewarded video on the mediation network: loads one video ahead, shows it, and tells the game once
// per show whether the player watched it to its reward.
class MaxAdsRewardedAdUnit final : public RewardedAdUnit {
  public:
    static constexpr float kReloadAfterLoadFailureSeconds = 3.0f;
    // A reward reported shortly after the close still counts for the show.
    static constexpr float kLateRewardSeconds = 0.5f;

    MaxAdsRewardedAdUnit(std::vector<std::string> androidAdUnitID, std::vector<std::string> iosAdUnitID = {});
    ~MaxAdsRewardedAdUnit() override;

    void Initialize(AdNetworksManager* caller, bool GDPRConsent, float delay) override;
    void Show(WatchedCallback onRewardVideoWatched) override;
    void Load();
    void Dispose() override;

    bool isRewarded() const { return _isRewarded; }
    const AdsIdRotator* ids() const { return _ids ? &*_ids : nullptr; }
    MedleyMainThreadDispatcher* mainThreadDispatcher() const;

  private:
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, int32_t errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int32_t errorCode);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    // Tells the game the outcome of the show in progress, once.
    void Finish(bool watched);
    IAdMediationSdk& sdk() const;

    std::vector<std::string> androidAdUnitID;
    std::vector<std::string> iosAdUnitID;
    std::optional<AdsIdRotator> _ids;
    bool _isRewarded = false;
    // A show whose outcome the game has not heard yet; its number tells a late decision of an old show.
    bool _outcomePending = false;
    bool _closedWithoutReward = false;
    uint64_t _showNumber = 0;
    SdkSubscriptions _subscriptions;
};

}  // namespace orb
