/*
 * Connects the rewarded-video interface to the scene's ads manager, looked up on each call so that
 * the shared object holds no pointer to it.
 */
#include "panels/RewardedVideos.h"

#include <utility>

#include "ads/AdNetworksManager.h"

namespace orb {
namespace {

class AdsManagerVideos final : public RewardedVideos {
  public:
    bool RewardedVideoLoaded() const override {
        const AdNetworksManager* ads = AdNetworksManager::instance();
        return ads && ads->RewardedVideoLoaded();
    }
    void ShowRewardedVideo(std::function<void(bool)> watched) override {
        if (AdNetworksManager* ads = AdNetworksManager::instance()) {
            ads->ShowRewardedVideo(std::move(watched));
        } else {
            // Answered at once, before this call returns, so the caller must be ready for it.
            watched(false);
        }
    }
};

}  // namespace

RewardedVideos& RewardedVideos::Game() {
    // Static, so it outlives the panels that keep a reference to it.
    static AdsManagerVideos videos;
    return videos;
}

}  // namespace orb
