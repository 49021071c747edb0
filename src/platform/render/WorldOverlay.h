#pragma once

#include <span>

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
    // under them in the picture: none that those boxes or earlier live parts overlap.
    virtual void ChooseKept(std::span<const PixelBox> worldBoxes) = 0;
    // Whether the chosen parts differ from those last drawn by DrawKept; if so, changed is a box in whole
    // pixels outside which the picture stays right and which cuts no chosen part.
    virtual bool KeptChanged(PixelBox& changed) = 0;
    // Draws the chosen parts (only those inside within, when given) into the current target: the picture,
    // or the screen when there is none.
    virtual void DrawKept(const PixelBox* within) = 0;
    // Draws the rest, over the finished world.
    virtual void DrawLive() = 0;
};

}  // namespace orb
