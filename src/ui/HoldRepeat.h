#pragma once

#include <cstdint>

namespace orb {

// The press-and-hold repeat of an upgrade button: 0.5 s after the press the repeat starts, and from then
// on it fires every 0.1 s while the button stays down, so the first repeat comes 0.6 s after the press.
// A new press starts over from its own time; a release, or the button going away, ends the repeat.
// Times are seconds of one clock, fed once per frame.
class HoldRepeat {
  public:
    static constexpr double kStartDelay = 0.5;
    static constexpr double kInterval = 0.1;

    void Press(double now);
    void Release();
    // Whether a repeat fires in this frame; at most one per frame, as a routine waking each frame would.
    bool Advance(double now);

    bool isPressed() const { return _isPressed; }
    double pressedTime() const { return _pressedTime; }
    int32_t repeats() const { return _repeats; }

  private:
    bool _isPressed = false;
    bool _repeating = false;
    double _pressedTime = 0.0;
    double _wakeAt = 0.0;
    int32_t _repeats = 0;
};

}  // namespace orb
