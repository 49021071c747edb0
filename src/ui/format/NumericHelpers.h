#pragma once

namespace orb {

// The numeric helpers of the counting animations and the area damage.

// a + (b - a) * f in double; f is not clamped, so values outside 0..1 extrapolate.
constexpr double Lerp(double a, double b, float f) {
    return a + (b - a) * static_cast<double>(f);
}

// min below min, max above max, else the value itself (so a NaN value passes through).
constexpr double Clamp(double value, double min, double max) {
    return value < min ? min : (value > max ? max : value);
}

}  // namespace orb
