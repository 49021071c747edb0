#pragma once

#include <algorithm>
#include <cstdint>

namespace orb {

// The frame clock: frame time, game time that follows the time scale, and the fixed physics step.
class FrameClock {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Catch-up cap for the fixed step, so a long hitch does not spiral into ever longer frames.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Seconds of game time since start; follows the time scale.
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    float timeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    int64_t frameCount() const { return _frameCount; }
    int targetFrameRate() const { return _targetFrameRate; }
    void setTargetFrameRate(int fps) { _targetFrameRate = fps; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }

    // Starts a new frame that lasted unscaledDelta seconds of real (or simulated) time. This and
    // TakeFixedSteps are read into the frame's own code: a call of their own costs each frame cold lines.
    void BeginFrame(float unscaledDelta) {
        ++_frameCount;
        _unscaledDeltaTime = std::max(0.0f, unscaledDelta);
        _unscaledTime += _unscaledDeltaTime;
        _deltaTime = std::min(_unscaledDeltaTime, kMaximumDeltaTime) * _timeScale;
        _time += _deltaTime;
        _fixedAccumulator += _deltaTime;
    }
    // Number of fixed steps this frame owes the physics; consumes them from the accumulator.
    int TakeFixedSteps() {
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

  private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _timeScale = 1.0f;
    int64_t _frameCount = 0;
    int _targetFrameRate = 60;
    double _fixedAccumulator = 0.0;
};

}  // namespace orb
