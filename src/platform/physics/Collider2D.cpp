/*
 * Ties a collider's lifetime and settings to its physics world. Enabling adds it and disabling
 * removes it; the setters store their value, then have the world rebuild the shapes or refresh the
 * material, but only while the collider has a body.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace orb {

void Collider2D::OnEnable() {
    // Looked up once and kept, so later enables reuse the same world.
    if (!_world) {
        _world = &PhysicsWorld::Of(scene());
    }
    _world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (_world) {
        _world->RemoveCollider(*this);
    }
}

void Collider2D::ShapeChanged() {
    if (_world && _body) {
        _world->RebuildShapes(*this);
    }
}

void Collider2D::MaterialChanged() {
    if (_world && _body) {
        _world->RefreshMaterial(*this);
    }
}

void Collider2D::setOffset(Vector2 offset) {
    _offset = offset;
    ShapeChanged();
}

void Collider2D::setFriction(float friction) {
    _friction = friction;
    MaterialChanged();
}

void Collider2D::setBounciness(float bounciness) {
    _bounciness = bounciness;
    MaterialChanged();
}

void Collider2D::setBounceThreshold(float speed) {
    _bounceThreshold = speed;
    MaterialChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return _body ? _body->rigidbody : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!_body) {
        return false;
    }
    // Against the transform as it is now, like the world's queries.
    _world->SyncTransforms();
    const PhysicsBody::Part* part = _body->FindPart(*this);
    if (!part) {
        return false;
    }
    // A collider may consist of several fixtures, and a hit on one is enough.
    for (const b2Fixture* fixture : part->fixtures) {
        if (fixture->TestPoint(ToB2(point))) {
            return true;
        }
    }
    return false;
}

}  // namespace orb
