#pragma once

#include <span>

#include "platform/render/CachedPicture.h"
#include "platform/render/PixelBox.h"

namespace orb {

// Drawing that covers the world (the interface), whose standing parts the world renderer may keep in its
// cached picture over the backdrops. The world renderer calls the steps in this order once a frame.
class WorldOverlay {
  public:
    virtual ~WorldOverlay() = default;

    // Lays out and records this frame's drawing for a screen of this size.
    virtual void Prepare(int width, int height) = 0;
    // Told the boxes that the world draws over its backdrops this frame, chooses the parts that may sit
    // under them in the picture (none that those boxes or earlier live parts overlap) and appends what they
    // look like to the key.
    virtual void ChooseKept(std::span<const PixelBox> worldBoxes, CachedPicture::Key& key) = 0;
    // Draws the chosen parts into the current target (the picture, or the screen when there is none).
    virtual void DrawKept() = 0;
    // Draws the rest, over the finished world.
    virtual void DrawLive() = 0;
};

}  // namespace orb
