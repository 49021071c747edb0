#pragma once

#include "platform/services/IAdPresenter.h"

namespace orb {

// One full-screen advert from its show to its close, as a presenter keeps it: the clock starts at the first
// Advance after the show (so a show asked for between frames runs its full length), the reward is paid at
// most once and the close is reported once.
class FullScreenAdShow {
  public:
    // Replaces any show in progress without reporting it.
    void Begin(FullScreenAdKind kind, FullScreenAdCallbacks callbacks);
    bool active() const { return _active; }
    FullScreenAdKind kind() const { return _kind; }
    bool rewardPaid() const { return _rewardPaid; }

    // Starts the clock at now unless it runs already; true when it started with this call.
    bool StartClock(double now);
    // Seconds on the screen by now; 0 until the clock starts.
    double SecondsShown(double now) const { return _clockStarted ? now - _startedAt : 0.0; }
    // Pays the reward, once per show.
    void PayReward();
    // Ends the show, then reports its close; nothing without a show.
    void Close();

  private:
    bool _active = false;
    FullScreenAdKind _kind = FullScreenAdKind::Interstitial;
    FullScreenAdCallbacks _callbacks;
    bool _clockStarted = false;
    double _startedAt = 0.0;
    bool _rewardPaid = false;
};

}  // namespace orb
