#pragma once

#include "platform/core/Vector.h"

namespace orb {

class Collider2D;

// One collider crossed by a ray: where, with which surface normal, and how far along the ray.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    // The surface normal at the hit; zero when the ray started inside the collider.
    Vector2 normal;
    float distance = 0.0f;
};

}  // namespace orb
