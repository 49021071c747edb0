#pragma once

#include <functional>

namespace orb {

// What a control that pays after a rewarded video asks of the advertising: the ads manager in the game,
// a stand-in in tests.
class RewardedVideos {
  public:
    virtual ~RewardedVideos() = default;
    virtual bool RewardedVideoLoaded() const = 0;
    // watched receives true once when the video was watched to the end, false when it was not.
    virtual void ShowRewardedVideo(std::function<void(bool)> watched) = 0;

    // The scene's ads manager; a source that never has a video when there is none.
    static RewardedVideos& Game();
};

}  // namespace orb
