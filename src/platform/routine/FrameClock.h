#pragma once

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

    // Starts a new frame that lasted unscaledDelta seconds of real (or simulated) time.
    void BeginFrame(float unscaledDelta);
    // Number of fixed steps this frame owes the physics; consumes them from the accumulator.
    int TakeFixedSteps();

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
