#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace orb {

class Camera;
class WallPoint;

// Fits the field's camera once, a frame after the scene starts: on a screen too narrow for the field it zooms
// out until the field's left edge is in view and puts the bottom of the view on the field controller's
// object. On screens wide enough it changes nothing.
class CameraController : public Component {
  public:
    Camera* cam = nullptr;

    void setBottomLeftWallPoint(WallPoint* point);

  protected:
    void Start() override;

  private:
    Routine Fit();

    Ref<WallPoint> _bottomLeftWallPoint;
};

}  // namespace orb
