#pragma once

// Private to the physics library: the only header that includes Box2D. Game code includes the public headers.

#include <box2d/box2d.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/core/Vector.h"

namespace orb {

class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SceneObject;

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 ToVector2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// One scene object's presence in the Box2D world: its body, its Rigidbody2D (if any) and the fixtures of its
// colliders, plus what the object's transform looked like when the world last agreed with it.
struct PhysicsBody {
    struct Part {
        Collider2D* collider = nullptr;
        // The same collider when it is a circle: its one fixture is reshaped without a walk of its shapes.
        const CircleCollider2D* circle = nullptr;
        std::vector<b2Fixture*> fixtures;
    };

    // The object and the stamp are all that the take-up before every step reads of a body that didn't
    // change, so they share the record's first bytes; what the write-back after it reads and writes of a
    // moving body follows.
    SceneObject* object = nullptr;
    // The transform's change stamp when the world last agreed with it (0: never).
    uint64_t syncedStamp = 0;
    b2Body* body = nullptr;
    // Its placement stamp then: while that stays, the world position and rotation are as synced.
    uint64_t syncedPlacementStamp = 0;
    Vector2 syncedPosition;
    float syncedRotation = 0.0f;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Part> parts;
    Vector3 syncedScale;
    // A body whose one collider is a circle with its one fixture, as the field's circles are: that fixture's
    // shape and the collider's offset and radius, so that reshaping it as it pulses reads nothing else.
    // Null for any other body; kept up to date wherever fixtures or circles change.
    b2CircleShape* soleCircle = nullptr;
    Vector2 soleCircleOffset;
    float soleCircleRadius = 0.0f;
    // Place in the world's body list.
    size_t index = 0;

    Part* FindPart(const Collider2D& collider);
};

// Type, damping, gravity, sleeping, bullet and rotation settings from the Rigidbody2D, or static without one.
void ApplyBodySettings(PhysicsBody& body);
// The Rigidbody2D's mass whatever the colliders' area; Box2D would derive it from the shapes.
void ApplyMass(PhysicsBody& body);
// The object behind a fixture, written into its user data when the fixture was made.
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace orb
