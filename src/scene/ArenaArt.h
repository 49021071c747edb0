#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace orb {

// Pictures of the arena drawn in code: the soft panel plates behind the interface and the field's floor.
class ArenaArt {
  public:
    ArenaArt() = delete;

    // A rounded rectangle of width × height pixels with a soft inner shade, for 9-slice-free stretching
    // (corner radius in pixels); the sprite is white so a tint colours it.
    static Sprite RoundedPlate(int width, int height, float cornerRadius, float pixelsPerUnit);
};

}  // namespace orb
