/*
 * Installs itself as the process's wall clock and answers with the start moment plus elapsed game
 * or real time.
 */
#include "tools/RunClock.h"

#include "platform/core/Scene.h"

namespace orb {

RunClock::RunClock(DateTime start, bool followGameTime)
    : _previous(&WallClock::Current()), _start(start), _followGameTime(followGameTime) {
    WallClock::SetCurrent(this);
}

RunClock::~RunClock() {
    // If another clock has been set since, it stays in charge.
    if (&WallClock::Current() == this) {
        WallClock::SetCurrent(_previous);
    }
}

void RunClock::Update() {
    _gameSeconds.store(scene().clock().time(), std::memory_order_relaxed);
}

DateTime RunClock::UtcNow() const {
    const double elapsed =
        _followGameTime ? _gameSeconds.load(std::memory_order_relaxed)
                        : std::chrono::duration<double>(std::chrono::steady_clock::now() - _created).count();
    // Rebuilt from the ticks so the result is marked Utc whatever kind _start carried.
    return DateTime(_start.AddSeconds(elapsed).ticks(), DateTimeKind::Utc);
}

}  // namespace orb
