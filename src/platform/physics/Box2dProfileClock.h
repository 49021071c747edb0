#pragma once

namespace orb {

// Box2D times every step, island and time-of-impact pass for a profile that nothing here reads: about 30
// clock reads a physics step, a tenth of a headless run. Box2dProfileClock.cpp defines Box2D's timer in
// this program, where the library's own calls bind to it, as a clock that never moves. A PhysicsWorld
// calls this once so that the definitions are linked into every program that has physics.
void KeepBox2dProfileClockStill();

}  // namespace orb
