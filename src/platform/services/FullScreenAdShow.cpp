/*
 * Keeps the state of one full-screen advert and guards its callbacks. Begin resets everything, and
 * StartClock, PayReward and Close do nothing without an active show.
 */
#include "platform/services/FullScreenAdShow.h"

#include <utility>

namespace orb {

void FullScreenAdShow::Begin(FullScreenAdKind kind, FullScreenAdCallbacks callbacks) {
    _active = true;
    _kind = kind;
    _callbacks = std::move(callbacks);
    _clockStarted = false;
    _startedAt = 0.0;
    _rewardPaid = false;
}

bool FullScreenAdShow::StartClock(double now) {
    if (!_active || _clockStarted) {
        return false;
    }
    _clockStarted = true;
    _startedAt = now;
    return true;
}

void FullScreenAdShow::PayReward() {
    if (!_active || _rewardPaid) {
        return;
    }
    // Marked before the callback runs, so a nested call can't pay twice.
    _rewardPaid = true;
    if (_callbacks.onReward) {
        _callbacks.onReward();
    }
}

void FullScreenAdShow::Close() {
    if (!_active) {
        return;
    }
    // Ended first: the close may start the next show.
    auto onClosed = std::move(_callbacks.onClosed);
    _callbacks = {};
    _active = false;
    // Runs from a local copy, so a Begin inside it can store new callbacks without replacing the
    // function being run.
    if (onClosed) {
        onClosed();
    }
}

}  // namespace orb
