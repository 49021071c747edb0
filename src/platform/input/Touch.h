#pragma once

#include <cstdint>

#include "platform/core/Vector.h"

namespace orb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are screen pixels, y up from the bottom-left.
struct Touch {
    int64_t fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace orb
