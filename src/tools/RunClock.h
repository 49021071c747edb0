#pragma once

#include <atomic>
#include <chrono>

#include "platform/core/Component.h"
#include "platform/device/WallClock.h"

namespace orb {

// The UTC clock of a run started from the command line: it starts at a given moment and moves on with game
// time (a headless run, so boosters and absences last as long in game time as they would for a player) or
// with real time. It is the game's clock from its creation until it is destroyed, when the clock before it
// comes back.
class RunClock final : public Component, public IWallClock {
  public:
    RunClock(DateTime start, bool followGameTime);
    ~RunClock() override;

    // Safe from any thread: it reads only what the main thread last stored.
    DateTime UtcNow() const override;

  protected:
    void Update() override;

  private:
    IWallClock* _previous;
    DateTime _start;
    bool _followGameTime;
    std::chrono::steady_clock::time_point _created = std::chrono::steady_clock::now();
    std::atomic<double> _gameSeconds{0.0};
};

}  // namespace orb
