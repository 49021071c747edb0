#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace orb {

class WallPoint;

// The field's bounds: turns two corner anchors into the four corners and the wall loop that keeps the balls
// inside. Its object sits at the world origin, unturned and unscaled, because the wall points are given in
// its local space.
class WallGenerator : public Component {
  public:
    Ref<WallPoint> wallBottomLeft;
    Ref<WallPoint> wallTopRight;

    // Which anchor really lies at the bottom left doesn't matter. Set before the object is switched on; set
    // later, the corners and walls are made at once.
    void SetAnchors(WallPoint* bottomLeft, WallPoint* topRight);

    Vector2 minmin() const { return _minmin; }
    Vector2 maxmin() const { return _maxmin; }
    Vector2 minmax() const { return _minmax; }
    Vector2 maxmax() const { return _maxmax; }

  protected:
    void Awake() override;

  private:
    void Generate();

    Vector2 _minmin;
    Vector2 _maxmin;
    Vector2 _minmax;
    Vector2 _maxmax;
    bool _awoken = false;
};

}  // namespace orb
