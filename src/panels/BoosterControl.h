#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Event.h"

namespace orb {

class RewardedVideos;
class TimeBonus;

// How one booster control is set up in the scene.
struct BoosterControlDef {
    // Seconds added to the booster per fully watched video.
    int32_t effectDurationSec = 30;
    // Smallest position (from 0) of the last unlocked ball at which the control is usable; -1: always.
    int32_t requiredUnlockedBalls = -1;
    // The unlock test counts among all balls (the speed button) or among the normal ones (the panels).
    bool countsAllBalls = false;
    // Shown while the booster is off.
    std::string defaultTextTime;

    // The game's controls, for the screen and the built-in player alike: a booster panel adds 30 s a video
    // and is always usable; the speed button adds 300 s and is usable from the third ball on.
    static BoosterControlDef Panel(std::string label) { return {30, -1, false, std::move(label)}; }
    static BoosterControlDef SpeedButton() { return {300, 2, true, "Speed x2 (4h)"}; }
};

// What a booster button or panel does, apart from its widgets: pressing plays a rewarded video, a fully
// watched one lengthens or starts the booster, and while the booster runs the control is disabled and shows
// the time left. The widgets read interactable() and text() and call OnClickPlay.
class BoosterControl {
  public:
    static constexpr const char* kNoVideoMessage = "Rewarded video loading, please try again later";
    static constexpr const char* kNotWatchedMessage = "Please watch the entire video to use this booster";

    // videos outlives the control; the booster may be set later with Init.
    explicit BoosterControl(BoosterControlDef def, RewardedVideos& videos);
    ~BoosterControl();

    // Binds the booster; its start refreshes the control at once.
    void Init(TimeBonus* booster);
    // The unlock test, against the position of the last unlocked ball (all or normal, as the def says).
    void CheckActive(int32_t lastUnlockedPosition);
    // Re-reads the booster: while it runs, the control is disabled and shows the time left.
    void Refresh();
    void OnClickPlay();
    void OnAdsWatched(bool isWatched);

    bool interactable() const { return _interactable; }
    const std::string& text() const { return _text; }
    bool isShowingVideo() const { return _isShowingVideo; }
    TimeBonus* booster() const { return _booster; }
    const BoosterControlDef& def() const { return _def; }

  private:
    BoosterControlDef _def;
    RewardedVideos& _videos;
    TimeBonus* _booster = nullptr;
    bool _unlocked = true;
    bool _interactable = true;
    bool _isShowingVideo = false;
    std::string _text;
    Subscription _statusChanged;
    // Cleared when the control goes, so a video that ends after it pays nothing to a dead control.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace orb
