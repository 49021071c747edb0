/*
 * Builds a closed rectangular wall from two corner points. Awake and SetAnchors both lead to
 * Generate, and _awoken decides whether new anchors take effect at once or wait for Awake.
 */
#include "field/WallGenerator.h"

#include <algorithm>

#include "field/WallPoint.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/EdgeCollider2D.h"

namespace orb {

void WallGenerator::SetAnchors(WallPoint* bottomLeft, WallPoint* topRight) {
    wallBottomLeft = bottomLeft ? bottomLeft->RefTo(bottomLeft) : Ref<WallPoint>();
    wallTopRight = topRight ? topRight->RefTo(topRight) : Ref<WallPoint>();
    if (_awoken) {
        Generate();
    }
}

void WallGenerator::Awake() {
    _awoken = true;
    Generate();
}

void WallGenerator::Generate() {
    // Corners and walls from an earlier run stay as they are when an anchor is missing.
    if (!wallBottomLeft || !wallTopRight) {
        Log::Error("WallGenerator: both corner anchors are needed to build the walls");
        return;
    }
    const Vector2 a = wallBottomLeft->GetScreenPoint();
    const Vector2 b = wallTopRight->GetScreenPoint();
    // Sorted per axis, x first in the names: (4, -3) and (-4, 5) give _minmin (-4, -3) and _maxmax
    // (4, 5).
    _minmin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    _maxmin = {std::max(a.x, b.x), std::min(a.y, b.y)};
    _minmax = {std::min(a.x, b.x), std::max(a.y, b.y)};
    _maxmax = {std::max(a.x, b.x), std::max(a.y, b.y)};
    auto* edges = sceneObject().GetComponent<EdgeCollider2D>();
    // Reusing the collider keeps repeated runs from stacking wall loops.
    if (!edges) {
        edges = sceneObject().AddComponent<EdgeCollider2D>();
    }
    // Up the left side, along the top, down the right side and back along the bottom.
    edges->setPoints({_minmin, _minmax, _maxmax, _maxmin, _minmin});
}

}  // namespace orb
