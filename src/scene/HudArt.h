#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace orb {

// The game screen's pictures, drawn in code: the top panel's coin and gem and the tutorial's pointing hand.
class HudArt {
  public:
    HudArt() = delete;

    static Sprite Coin();
    static Sprite Gem();
    static Sprite Hand();
};

}  // namespace orb
