/*
 * Turns a click into a rewarded video and a watched video into booster time. _isShowingVideo is
 * set for the length of the video, and state changes end in Refresh, which derives the text and
 * the enabled state anew from the booster, the unlock flag and the video flag.
 */
#include "panels/BoosterControl.h"

#include <utility>

#include "analytics/EventTracker.h"
#include "economy/TimeBonus.h"
#include "panels/RewardedVideos.h"
#include "ui/GameUtils.h"
#include "ui/format/TimeSpanExtension.h"

namespace orb {

BoosterControl::BoosterControl(BoosterControlDef def, RewardedVideos& videos)
    : _def(std::move(def)), _videos(videos), _text(_def.defaultTextTime) {}

BoosterControl::~BoosterControl() {
    *_alive = false;
}

void BoosterControl::Init(TimeBonus* booster) {
    _booster = booster;
    // Assigning replaces the subscription to an earlier booster; a null booster leaves none.
    _statusChanged = booster ? booster->onStatusChanged.Subscribe([this] { Refresh(); }) : Subscription();
    Refresh();
}

void BoosterControl::CheckActive(int32_t lastUnlockedPosition) {
    // Positions count from 0: a requirement of 2 refuses 0 and 1 and accepts 2.
    _unlocked = lastUnlockedPosition >= _def.requiredUnlockedBalls;
    Refresh();
}

void BoosterControl::Refresh() {
    const bool running = _booster && _booster->isActiveNow();
    if (!running) {
        _text = _def.defaultTextTime;
        _interactable = _unlocked && !_isShowingVideo;
        return;
    }
    // The booster never reports more left than its length, even with the clock set back.
    _text = TimeSpanExtension::ToStringFormatted(_booster->timeRemainig());
    _interactable = false;
}

void BoosterControl::OnClickPlay() {
    // Tested here as well, because a button's shown state can lag behind the booster.
    if (_isShowingVideo || (_booster && _booster->isActiveNow())) {
        return;
    }
    if (!_videos.RewardedVideoLoaded()) {
        GameUtils::ShowPopup(kNoVideoMessage);
        return;
    }
    // Set before the call, so that a callback that runs at once clears the flag after it was set.
    _isShowingVideo = true;
    Refresh();
    // The flag is captured by value: reading it through this would already touch a destroyed
    // control.
    _videos.ShowRewardedVideo([this, alive = _alive](bool watched) {
        if (!*alive) {
            return;
        }
        _isShowingVideo = false;
        if (watched) {
            OnAdsWatched(true);
        } else {
            GameUtils::ShowPopup(kNotWatchedMessage);
        }
        Refresh();
    });
}

void BoosterControl::OnAdsWatched(bool isWatched) {
    if (!isWatched || !_booster) {
        return;
    }
    if (EventTracker* tracker = EventTracker::instance()) {
        tracker->LogBoosterClicked(_booster->name());
    }
    _booster->AddTime(_def.effectDurationSec);
    Refresh();
}

}  // namespace orb
