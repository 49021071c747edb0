#pragma once

#include "platform/core/Vector.h"
#include "scene/GameAds.h"

namespace orb {

class Scene;

// Assembles the game scene: the camera and interface layout, the field, the balls and the tap, the economy,
// sound and analytics, in the order in which their creation steps must run.
class GameScene {
  public:
    static constexpr const char* kName = "Game";

    GameScene() = delete;

    // The content (GameContent) must be loaded first. screenSize is the screen in pixels.
    static void Build(Scene& scene, Vector2 screenSize, const GameAds::Options& ads = {});
};

}  // namespace orb
