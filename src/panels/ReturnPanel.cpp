/*
 * Counts the waiting income up on the panel, then has the field pay it out once or twice over.
 * Show starts the count, Update drives it by frame time, and the buttons work only after it has
 * ended and while no video runs. Both clicks meet in Collect, which pays and hides; the doubled
 * one gets there from the video's callback, which may come long after the click.
 */
#include "panels/ReturnPanel.h"

#include <utility>

#include "ads/AdNetworksManager.h"
#include "analytics/EventTracker.h"
#include "field/GameFieldController.h"
#include "panels/RewardedVideos.h"
#include "platform/log/Log.h"
#include "ui/GameUtils.h"
#include "ui/UIController.h"
#include "ui/format/NumericHelpers.h"
#include "ui/format/NumsExt.h"

namespace orb {

ReturnPanel::ReturnPanel(RewardedVideos& videos, std::string coinsSuffix, float timeCounting)
    : _videos(videos), _coinsSuffix(std::move(coinsSuffix)), _timeCounting(timeCounting) {}

ReturnPanel::~ReturnPanel() {
    *_alive = false;
}

void ReturnPanel::Show(double credits) {
    // Written as a negation so that NaN is turned away too.
    if (!(credits > 0.0)) {
        return;
    }
    _creditsIncoming = credits;
    if (!_shown) {
        _shown = true;
        _t = 0.0f;
        _counting = true;
    }
    // The elapsed time is kept when the amount changes: 1.5 of 3 seconds into 100 the text stands
    // at 50, and a new amount of 200 moves it to 100 at once.
    if (_counting) {
        SetText(Lerp(0.0, _creditsIncoming, _t / _timeCounting));
    } else {
        SetText(_creditsIncoming);
    }
}

void ReturnPanel::Update(float deltaTime) {
    if (!_counting) {
        return;
    }
    _t += deltaTime;
    if (_t < _timeCounting) {
        SetText(Lerp(0.0, _creditsIncoming, _t / _timeCounting));
        return;
    }
    // The last step sets the amount itself, because a frame rarely ends exactly on the counting
    // time.
    SetText(_creditsIncoming);
    _counting = false;
}

void ReturnPanel::SetText(double value) {
    _text = NumsExt::Shorten(value) + " " + _coinsSuffix;
}

void ReturnPanel::Hide() {
    _shown = false;
    _counting = false;
    _creditsIncoming = 0.0;
}

void ReturnPanel::Collect(GameFieldController& field, int32_t multiplier) {
    // The HUD counts the paid credits up, as after any collection; asked only when something is paid, so
    // that no later change of the credits is counted instead.
    if (field.returnIncomePending() > 0.0) {
        if (UIController* hud = UIController::instance()) {
            hud->TriggerSetCreditsSmoth();
        }
    }
    // The field pays its own pending income; the amount held here is only for display.
    field.CollectReturnIncome(multiplier);
    Hide();
}

void ReturnPanel::OnClickCollect(GameFieldController& field) {
    if (!buttonsInteractable()) {
        return;
    }
    if (EventTracker* tracker = EventTracker::instance()) {
        tracker->LogUserClickedCollect();
    }
    Collect(field, 1);
    field.setCollectCounter(field.collectCounter() + 1);
    if (AdNetworksManager* ads = AdNetworksManager::instance()) {
        ads->ShowInterstitial([] { Log::Info("Interstitial Shown!"); }, "");
    }
}

void ReturnPanel::OnClickCollectX2(GameFieldController& field) {
    if (!buttonsInteractable()) {
        return;
    }
    if (!_videos.RewardedVideoLoaded()) {
        // Nothing is paid and the panel stays open, so the player can still collect plainly or try
        // again.
        GameUtils::ShowPopup(kNoVideoMessage);
        field.setCollectCounter(field.collectCounter() + 1);
        return;
    }
    // Set before the call, since a source without ads answers before ShowRewardedVideo returns and
    // the callback clears it.
    _isShowingVideo = true;
    // The press is counted once the video is over, so the interstitial it may ask for never lands on it.
    _videos.ShowRewardedVideo([this, alive = _alive](bool watched) {
        // The field is looked up again because the one passed to the click may no longer exist
        // when the video ends.
        GameFieldController* field = GameFieldController::instance();
        if (!*alive || !field) {
            return;
        }
        _isShowingVideo = false;
        if (watched) {
            if (EventTracker* tracker = EventTracker::instance()) {
                tracker->LogUserClickedX2Collect();
            }
            Collect(*field, 2);
        } else {
            // The income stays pending and the panel open, with its buttons usable again.
            GameUtils::ShowPopup(kNotWatchedMessage);
        }
        field->setCollectCounter(field->collectCounter() + 1);
    });
}

}  // namespace orb
