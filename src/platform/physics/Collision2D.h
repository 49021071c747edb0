#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/core/Vector.h"
#include "platform/physics/Collider2D.h"

namespace orb {

// What one side of a contact learns when the contact begins; delivered after the physics step.
struct Collision2D {
    // The other side's collider.
    Collider2D* collider = nullptr;
    // The receiving side's own collider.
    Collider2D* ownCollider = nullptr;
    // Where the shapes touch, in world space; for a handler that reads contact geometry only.
    std::array<Vector2, 2> points{};
    int pointCount = 0;
    // Unit vector from the other collider towards this one: the way this side was pushed. For a handler that
    // reads contact geometry only.
    Vector2 normal;
    // This body's velocity minus the other's, as the contact began (before the bounce).
    Vector2 relativeVelocity;
    // This body's velocity after the step resolved the bounce; zero for a static collider.
    Vector2 velocity;

    std::span<const Vector2> contacts() const { return {points.data(), static_cast<size_t>(pointCount)}; }
    // The other side's scene object.
    SceneObject& sceneObject() const { return collider->sceneObject(); }
};

}  // namespace orb
