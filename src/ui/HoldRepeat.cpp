#include "ui/HoldRepeat.h"

namespace orb {
namespace {
// Frame times add up in floating point: 30 frames of 1/60 s must count as the 0.5 s they are.
constexpr double kSlack = 1e-6;
}  // namespace

void HoldRepeat::Press(double now) {
    _isPressed = true;
    _repeating = false;
    _pressedTime = now;
    _wakeAt = now + kStartDelay;
    _repeats = 0;
}

void HoldRepeat::Release() {
    _isPressed = false;
    _repeating = false;
}

bool HoldRepeat::Advance(double now) {
    if (!_isPressed || now + kSlack < _wakeAt) {
        return false;
    }
    _wakeAt = now + kInterval;
    if (!_repeating) {
        _repeating = true;
        return false;
    }
    ++_repeats;
    return true;
}

}  // namespace orb
