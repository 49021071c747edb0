#pragma once

#include <functional>
#include <string>

#include "platform/services/IAdMediationSdk.h"

namespace orb {

enum class FullScreenAdKind { Interstitial, Rewarded };

// What the player does with a full-screen advert, reported back to the SDK on the main thread.
struct FullScreenAdCallbacks {
    // The rewarded video ran to its reward.
    std::function<void()> onReward;
    // The player closed the advert (after its reward, or before it).
    std::function<void()> onClosed;
};

// Puts adverts in front of the player: the banner strip and the full-screen overlays. Called on the main
// thread by the local SDK; the headless one plays them in game time, the drawn one on the screen.
class IAdPresenter {
  public:
    virtual ~IAdPresenter() = default;

    virtual void ShowFullScreen(FullScreenAdKind kind, const std::string& adUnitId,
                                FullScreenAdCallbacks callbacks) = 0;
    virtual bool isShowingFullScreen() const = 0;
    virtual void SetBannerVisible(bool visible, AdBannerPosition position) = 0;
    virtual bool isBannerVisible() const = 0;
    // Moves a shown advert on to now (seconds of game time).
    virtual void Advance(double now) = 0;
};

}  // namespace orb
