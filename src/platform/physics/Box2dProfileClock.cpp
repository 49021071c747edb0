/*
 * Defines Box2D's timer members so that elapsed time always reads as zero.
 */
#include "platform/physics/Box2dProfileClock.h"

#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

namespace orb {

void KeepBox2dProfileClockStill() {}

}  // namespace orb
