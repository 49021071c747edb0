#pragma once

#include "platform/physics/Collider2D.h"

namespace orb {

// A disc collider. Its radius in the world is radius × the larger of the object's world x and y scale,
// so an object scaled to 0 collides as a point.
class CircleCollider2D final : public Collider2D {
  public:
    float radius() const { return _radius; }
    void setRadius(float radius);
    // The radius the physics uses now, after the object's scale.
    float worldRadius() const;

    void DescribeShapes(ColliderShapeSink& sink) const override;

  private:
    float _radius = 0.5f;
};

}  // namespace orb
