#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace orb {

// A line of connected segments through points in the object's local space, solid from both sides. A closed
// loop (last point equal to the first) works as a wall around a field whichever way it is wound.
class EdgeCollider2D final : public Collider2D {
  public:
    EdgeCollider2D();

    const std::vector<Vector2>& points() const { return _points; }
    // Needs at least two points; fewer are refused with a warning.
    bool setPoints(std::vector<Vector2> points);
    int edgeCount() const { return _points.size() < 2 ? 0 : static_cast<int>(_points.size()) - 1; }

    void DescribeShapes(ColliderShapeSink& sink) const override;

  private:
    std::vector<Vector2> _points;
};

}  // namespace orb
