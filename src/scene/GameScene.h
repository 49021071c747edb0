#pragma once

#include "platform/core/Vector.h"

namespace orb {

class Scene;

// Assembles the game scene: the camera and interface layout, the field, the balls and the tap, the economy,
// sound and analytics, in the order in which their creation steps must run.
class GameScene {
  public:
    static constexpr const char* kName = "Game";

    GameScene() = delete;

    // The content (GameContent) must be loaded first. screenSize is the screen in pixels; withAds false
    // leaves advertising out altogether.
    static void Build(Scene& scene, Vector2 screenSize, bool withAds = true);
};

}  // namespace orb
