/*
 * Simulates a viewer in game time: each Advance takes at most one step on the current show,
 * starting its clock, paying its reward or closing it.
 */
#include "platform/services/HeadlessAdPresenter.h"

#include <utility>

namespace orb {

void HeadlessAdPresenter::ShowFullScreen(FullScreenAdKind kind, const std::string& /*adUnitId*/,
                                         FullScreenAdCallbacks callbacks) {
    _show.Begin(kind, std::move(callbacks));
}

void HeadlessAdPresenter::SetBannerVisible(bool visible, AdBannerPosition /*position*/) {
    _bannerVisible = visible;
}

void HeadlessAdPresenter::Advance(double now) {
    // The viewer acts from the frame after the one the show began in.
    if (!_show.active() || _show.StartClock(now)) {
        return;
    }
    const double shown = _show.SecondsShown(now);
    if (_show.kind() == FullScreenAdKind::Interstitial) {
        if (shown >= _interstitialSeconds) {
            _show.Close();
        }
        return;
    }
    // Tested before the reward, so an early close wins a tie: with both at 10 seconds, the video
    // closes unpaid.
    if (_rewardedCloseAfter && shown >= *_rewardedCloseAfter && !_show.rewardPaid()) {
        _show.Close();
        return;
    }
    if (!_show.rewardPaid() && shown >= _rewardSeconds) {
        _show.PayReward();
        return;
    }
    // The close comes on an Advance after the paying one: with a 10-second reward and a clock
    // started at 100, the first call at 110 or later pays and the next closes.
    if (_show.rewardPaid()) {
        _show.Close();
    }
}

void HeadlessAdPresenter::CloseNow() {
    _show.Close();
}

}  // namespace orb
