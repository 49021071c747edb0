#pragma once

#include <memory>

namespace orb {

// A plain Box2D world holding copies of another world's bodies and shapes, with none of our bookkeeping
// (no transform sync, no contact buffering, no handlers): the yardstick that benchmarks hold a frame of the
// game against. Made by PhysicsWorld::MakeBareReplica.
class BareWorld {
  public:
    ~BareWorld();
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    // One step with the engine's iteration counts.
    void Step(float dt);
    int bodyCount() const;
    // Pairs of shapes whose broad-phase boxes overlap, touching or not.
    int contactCount() const;

  private:
    friend class PhysicsWorld;
    struct Impl;
    BareWorld();
    std::unique_ptr<Impl> _impl;
};

}  // namespace orb
