#pragma once

#include <optional>
#include <string>

#include "platform/services/FullScreenAdShow.h"
#include "platform/services/IAdPresenter.h"

namespace orb {

// Plays adverts without drawing: a viewer who closes an interstitial once its close button appears and
// watches a rewarded video to its reward (or, when told, closes it early), all in game time.
class HeadlessAdPresenter final : public IAdPresenter {
  public:
    static constexpr float kDefaultInterstitialSeconds = 5.0f;
    static constexpr float kDefaultRewardSeconds = 10.0f;

    void ShowFullScreen(FullScreenAdKind kind, const std::string& adUnitId,
                        FullScreenAdCallbacks callbacks) override;
    bool isShowingFullScreen() const override { return _show.active(); }
    void SetBannerVisible(bool visible, AdBannerPosition position) override;
    bool isBannerVisible() const override { return _bannerVisible; }
    void Advance(double now) override;

    // Knobs: how long the viewer keeps an interstitial up, and how long a rewarded video runs to its reward.
    void setInterstitialSeconds(float seconds) { _interstitialSeconds = seconds; }
    void setRewardSeconds(float seconds) { _rewardSeconds = seconds; }
    // When set, the viewer closes a rewarded video after this many seconds, before its reward if sooner.
    void setRewardedCloseAfter(std::optional<float> seconds) { _rewardedCloseAfter = seconds; }
    // Closes the advert on screen now, as a player pressing its close button.
    void CloseNow();

  private:
    FullScreenAdShow _show;
    bool _bannerVisible = false;
    float _interstitialSeconds = kDefaultInterstitialSeconds;
    float _rewardSeconds = kDefaultRewardSeconds;
    std::optional<float> _rewardedCloseAfter;
};

}  // namespace orb
