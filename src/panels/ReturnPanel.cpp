#include "panels/ReturnPanel.h"

#include <utility>

#include "ads/AdNetworksManager.h"
#include "analytics/EventTracker.h"
#include "field/GameFieldController.h"
#include "panels/RewardedVideos.h"
#include "platform/log/Log.h"
#include "ui/GameUtils.h"
#include "ui/format/NumericHelpers.h"
#include "ui/format/NumsExt.h"

namespace orb {

ReturnPanel::ReturnPanel(RewardedVideos& videos, std::string coinsSuffix, float timeCounting)
    : _videos(videos), _coinsSuffix(std::move(coinsSuffix)), _timeCounting(timeCounting) {}

ReturnPanel::~ReturnPanel() {
    *_alive = false;
}

void ReturnPanel::Show(double credits) {
    if (!(credits > 0.0)) {
        return;
    }
    _creditsIncoming = credits;
    if (!_shown) {
        _shown = true;
        _t = 0.0f;
        _counting = true;
    }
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

void ReturnPanel::OnClickCollect(GameFieldController& field) {
    if (!buttonsInteractable()) {
        return;
    }
    if (EventTracker* tracker = EventTracker::instance()) {
        tracker->LogUserClickedCollect();
    }
    field.CollectReturnIncome(1);
    Hide();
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
        GameUtils::ShowPopup(kNoVideoMessage);
        field.setCollectCounter(field.collectCounter() + 1);
        return;
    }
    _isShowingVideo = true;
    // The press is counted once the video is over, so the interstitial it may ask for never lands on it.
    _videos.ShowRewardedVideo([this, alive = _alive](bool watched) {
        GameFieldController* field = GameFieldController::instance();
        if (!*alive || !field) {
            return;
        }
        _isShowingVideo = false;
        if (watched) {
            if (EventTracker* tracker = EventTracker::instance()) {
                tracker->LogUserClickedX2Collect();
            }
            field->CollectReturnIncome(2);
            Hide();
        } else {
            GameUtils::ShowPopup(kNotWatchedMessage);
        }
        field->setCollectCounter(field->collectCounter() + 1);
    });
}

}  // namespace orb
