/*
 * Carries a Rigidbody2D's settings over to its Box2D body. ApplyBodySettings sets type and motion
 * settings, then hands over to ApplyMass, which can also run alone after shapes change.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/physics/Rigidbody2D.h"

namespace orb {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

}  // namespace

// The pointer goes stale once parts are added or erased.
PhysicsBody::Part* PhysicsBody::FindPart(const Collider2D& collider) {
    for (Part& part : parts) {
        if (part.collider == &collider) {
            return &part;
        }
    }
    return nullptr;
}

void ApplyBodySettings(PhysicsBody& record) {
    b2Body& body = *record.body;
    const Rigidbody2D* rb = record.rigidbody;
    if (!rb) {
        if (body.GetType() != b2_staticBody) {
            body.SetType(b2_staticBody);
        }
        return;
    }
    const b2BodyType type = ToB2(rb->_bodyType);
    if (body.GetType() != type) {
        body.SetType(type);
    }
    body.SetLinearDamping(rb->_linearDamping);
    body.SetAngularDamping(rb->_angularDamping);
    body.SetGravityScale(rb->_gravityScale);
    body.SetBullet(rb->_isBullet);
    body.SetSleepingAllowed(!rb->_neverSleeps);
    body.SetFixedRotation(rb->_fixedRotation);
    // Comes last: a changed type or fixed rotation makes Box2D work the mass out from the shapes
    // again.
    ApplyMass(record);
}

void ApplyMass(PhysicsBody& record) {
    b2Body& body = *record.body;
    // Starts from the current fixtures, so shapes added, removed or resized since the last call
    // count.
    body.ResetMassData();
    if (!record.rigidbody || body.GetType() != b2_dynamicBody) {
        return;
    }
    b2MassData data;
    body.GetMassData(&data);
    const float mass = record.rigidbody->_mass > 0.0f ? record.rigidbody->_mass : 1.0f;
    // Keep the shapes' distribution of mass, scaled to the wanted total (Box2D reports 1 for shapes without
    // area).
    const float factor = data.mass > 0.0f ? mass / data.mass : 0.0f;
    // With shapes of mass 2 and inertia 3, a wanted mass of 4 gives factor 2 and inertia 6.
    data.I *= factor;
    data.mass = mass;
    body.SetMassData(&data);
}

}  // namespace orb
