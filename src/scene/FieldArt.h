#pragma once

#include "platform/render/Sprite.h"

namespace orb {

// The field's pictures drawn in code.
class FieldArt {
  public:
    static constexpr int kCircleImageSize = 256;
    // The disc's radius in the image, in pixels; a soft shadow takes the few pixels around it.
    static constexpr float kCircleDiscRadius = 118.0f;

    FieldArt() = delete;

    // A soft, glossy disc: light in the middle, a gentle rim and a highlight towards the top left, on a faint
    // shadow. Nearly white, so a circle's tint sets its colour. Drawn once and shared.
    static Sprite Circle();
};

}  // namespace orb
