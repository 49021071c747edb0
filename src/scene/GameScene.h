#pragma once

#include <functional>

#include "platform/core/Vector.h"
#include "scene/GameAds.h"

namespace orb {

class Scene;
struct SceneContent;

// Assembles the game scene: the camera and interface layout, the field, the balls and the tap, the economy,
// sound and analytics, in the order in which their creation steps must run.
class GameScene {
  public:
    static constexpr const char* kName = "Game";

    GameScene() = delete;

    // What a caller adds to the game's own objects: tools made before them (a built-in player's finger must
    // land before the input controller reads the frame) and after them (observers of what the game did).
    struct Extras {
        std::function<void(Scene&)> before;
        std::function<void(Scene&)> after;
    };

    // The content (GameContent) must be loaded first and the scene's own files read once, by the caller.
    // screenSize is the screen in pixels; ads says whether the adverts are drawn (in a window) or not.
    static void Build(Scene& scene, Vector2 screenSize, const SceneContent& content, const Extras& extras,
                      const GameAds::Options& ads);
    // Reads the scene's files itself, for a caller that builds the scene alone and headless (a benchmark).
    static void Build(Scene& scene, Vector2 screenSize);
};

}  // namespace orb
