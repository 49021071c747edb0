/*
 * Describes a disc to the physics and works out its scaled radius.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace orb {

void CircleCollider2D::setRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

float CircleCollider2D::worldRadius() const {
    const Vector3 scale = transform().lossyScale();
    // Mirroring doesn't matter: radius 0.5 at scale (-2, 1) gives 1.
    return std::abs(_radius) * std::max(std::abs(scale.x), std::abs(scale.y));
}

void CircleCollider2D::DescribeShapes(ColliderShapeSink& sink) const {
    // Passed unscaled, since the world applies the scale.
    sink.AddCircle(offset(), _radius);
}

}  // namespace orb
