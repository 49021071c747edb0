#pragma once

#include "platform/core/Vector.h"

namespace orb {

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
    Vector2 min;
    Vector2 size;

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    // The point at fractions (0..1 of each side) from the bottom-left.
    Vector2 PointAt(Vector2 fraction) const {
        return {min.x + size.x * fraction.x, min.y + size.y * fraction.y};
    }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

}  // namespace orb
