#pragma once

#include "platform/render/Sprite.h"

namespace orb {

// Interface pictures drawn in code: a white rounded square to nine-slice into panels and pill buttons, and a
// white disc. White, so an image's colour tints them. Each is made once and shared while anyone holds it.
class UiArt {
  public:
    // Corners of this radius in pixels; slice it with a border of CornerBorder(radius), which leaves the two
    // middle pixels to stretch.
    static Sprite RoundedRect(int radius = 32);
    static float CornerBorder(int radius) { return static_cast<float>(radius); }
    static Sprite Disc(int radius = 32);
};

}  // namespace orb
