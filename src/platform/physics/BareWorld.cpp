/*
 * Forwards stepping and counting to a Box2D world kept behind Impl, using PhysicsWorld's iteration
 * counts.
 */
#include "platform/physics/BareWorld.h"

#include "platform/physics/BareWorldImpl.h"
#include "platform/physics/PhysicsWorld.h"

namespace orb {

BareWorld::BareWorld() : _impl(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
BareWorld::~BareWorld() = default;

void BareWorld::Step(float dt) {
    _impl->world.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
}

int BareWorld::bodyCount() const {
    return _impl->world.GetBodyCount();
}

int BareWorld::contactCount() const {
    return _impl->world.GetContactCount();
}

}  // namespace orb
