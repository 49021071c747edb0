/*
 * Keeps a line of local points, never fewer than two, and describes it to a shape sink as separate
 * edges.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/log/Log.h"

namespace orb {

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

bool EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    if (points.size() < 2) {
        Log::Warning("EdgeCollider2D needs at least two points; the points were left as they were");
        return false;
    }
    _points = std::move(points);
    ShapeChanged();
    return true;
}

void EdgeCollider2D::DescribeShapes(ColliderShapeSink& sink) const {
    // Three points give edges 0-1 and 1-2; a loop must repeat its first point.
    for (size_t i = 1; i < _points.size(); ++i) {
        sink.AddEdge(_points[i - 1] + offset(), _points[i] + offset());
    }
}

}  // namespace orb
