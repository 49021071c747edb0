#include "platform/services/HeadlessAdPresenter.h"

#include <utility>

namespace orb {

void HeadlessAdPresenter::ShowFullScreen(FullScreenAdKind kind, const std::string& /*adUnitId*/,
                                         FullScreenAdCallbacks callbacks) {
    // The clock of the show starts at the next Advance, so a show asked for between frames runs its full
    // length.
    _show = Show{kind, std::move(callbacks), std::nullopt, false};
}

void HeadlessAdPresenter::SetBannerVisible(bool visible, AdBannerPosition /*position*/) {
    _bannerVisible = visible;
}

void HeadlessAdPresenter::Advance(double now) {
    _now = now;
    if (!_show) {
        return;
    }
    if (!_show->startedAt) {
        _show->startedAt = now;
        return;
    }
    const double shown = now - *_show->startedAt;
    if (_show->kind == FullScreenAdKind::Interstitial) {
        if (shown >= _interstitialSeconds) {
            Close();
        }
        return;
    }
    if (_rewardedCloseAfter && shown >= *_rewardedCloseAfter && !(_show->rewarded)) {
        Close();
        return;
    }
    if (!_show->rewarded && shown >= _rewardSeconds) {
        _show->rewarded = true;
        if (_show->callbacks.onReward) {
            _show->callbacks.onReward();
        }
        return;
    }
    if (_show->rewarded) {
        Close();
    }
}

void HeadlessAdPresenter::CloseNow() {
    if (_show) {
        Close();
    }
}

void HeadlessAdPresenter::Close() {
    auto onClosed = std::move(_show->callbacks.onClosed);
    _show.reset();
    if (onClosed) {
        onClosed();
    }
}

}  // namespace orb
