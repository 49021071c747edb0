#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace orb {

// The game screen's pictures, drawn in code: buttons' faces in their colours, and the small icons of the
// top panel (coin, gem, the sound switch's note), the boosters and the tutorial's pointing hand.
class HudArt {
  public:
    // The corners' radius in pixels of every face; nine-slice faces with border kFaceBorder.
    static constexpr int kFaceRadius = 30;
    static constexpr float kFaceBorder = 31.0f;

    HudArt() = delete;

    // A rounded face lit from above: top colour fading into the bottom colour, with a thin light rim.
    static Sprite Face(Color top, Color bottom);
    static Sprite Coin();
    static Sprite Gem();
    static Sprite Bolt();
    static Sprite Hand();
};

}  // namespace orb
