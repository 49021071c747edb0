/*
 * Keeps a body's settings in plain fields and passes them to the Box2D body while one exists.
 * Enabling registers the component with its scene's PhysicsWorld and disabling takes it out.
 * Setters store the value first, then either write straight to the body (velocities) or ask the
 * world to refresh it from the fields. Getters of motion and position prefer the live body and
 * fall back to the stored field or the transform.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace orb {

void Rigidbody2D::OnEnable() {
    if (!_world) {
        _world = &PhysicsWorld::Of(scene());
    }
    _world->AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (_world) {
        _world->RemoveRigidbody(*this);
    }
}

// Without a body the changed field simply waits, so setters may be called before the first enable.
void Rigidbody2D::SettingsChanged() {
    if (_world && _body) {
        _world->RefreshBody(*this);
    }
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (_bodyType != type) {
        _bodyType = type;
        SettingsChanged();
    }
}

// False gives Dynamic even if the body was Static before.
void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vector2 Rigidbody2D::velocity() const {
    return _body ? ToVector2(_body->body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::setVelocity(Vector2 velocity) {
    _velocity = velocity;
    if (_body) {
        _body->body->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    // Box2D turns in radians: a body at pi radians per second reads as 180 here.
    return _body ? _body->body->GetAngularVelocity() / kRadiansPerDegree : _angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_body) {
        _body->body->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
    }
}

void Rigidbody2D::AddForce(Vector2 force) {
    // Box2D keeps the force until the end of the next step; a body out of the world has nothing to push.
    if (_body) {
        // The true wakes a sleeping body, which would otherwise ignore the force.
        _body->body->ApplyForceToCenter(ToB2(force), true);
    }
}

Vector2 Rigidbody2D::position() const {
    return _body ? ToVector2(_body->body->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::setPosition(Vector2 position) {
    Transform& t = transform();
    t.setPosition({position.x, position.y, t.position().z});
    if (_body) {
        // Read back from the transform rather than taken from the argument, so body and object
        // hold exactly the same position.
        _body->syncedPosition = t.position().xy();
        _body->body->SetTransform(ToB2(_body->syncedPosition), _body->body->GetAngle());
        _body->body->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float mass) {
    _mass = mass;
    SettingsChanged();
}

void Rigidbody2D::setLinearDamping(float damping) {
    _linearDamping = damping;
    SettingsChanged();
}

void Rigidbody2D::setAngularDamping(float damping) {
    _angularDamping = damping;
    SettingsChanged();
}

void Rigidbody2D::setGravityScale(float scale) {
    _gravityScale = scale;
    SettingsChanged();
}

void Rigidbody2D::setIsBullet(bool bullet) {
    _isBullet = bullet;
    SettingsChanged();
}

void Rigidbody2D::setNeverSleeps(bool neverSleeps) {
    _neverSleeps = neverSleeps;
    SettingsChanged();
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    SettingsChanged();
}

}  // namespace orb
