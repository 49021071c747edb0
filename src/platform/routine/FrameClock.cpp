#include "platform/routine/FrameClock.h"

#include <algorithm>

namespace orb {

void FrameClock::BeginFrame(float unscaledDelta) {
    ++_frameCount;
    _unscaledDeltaTime = std::max(0.0f, unscaledDelta);
    _unscaledTime += _unscaledDeltaTime;
    _deltaTime = std::min(_unscaledDeltaTime, kMaximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    _fixedAccumulator += _deltaTime;
}

int FrameClock::TakeFixedSteps() {
    // A small tolerance keeps 60 fps frames from drifting into an extra step through float rounding.
    constexpr double kEpsilon = 1e-6;
    int steps = 0;
    while (_fixedAccumulator + kEpsilon >= kFixedDeltaTime) {
        _fixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    if (_fixedAccumulator < 0.0) {
        _fixedAccumulator = 0.0;
    }
    return steps;
}

}  // namespace orb
