#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace orb {

class RectTransform;

// A corner anchor of the field, placed in the interface layout so that the field follows the layout on every
// screen shape.
class WallPoint : public Component {
  public:
    // The element's world position, snapped to the pixel grid of the canvas that holds it. An object without
    // a layout rectangle answers its own position.
    Vector2 GetScreenPoint();
    Vector3 position() { return Vector3(GetScreenPoint()); }

  private:
    RectTransform* _rect = nullptr;
    bool _looked = false;
};

}  // namespace orb
