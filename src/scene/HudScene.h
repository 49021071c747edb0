#pragma once

namespace orb {

class RectTransform;
class Scene;
class SceneObject;
class SceneTemplates;

// Builds the game screen's interface on the canvas: the top panel (level, progress, credits, income and
// collect, multiplier, gems, sound switch), the bottom panel (tabs over the ball lists, the tap's panel,
// the booster controls), the slot panel, the tutorial's panel and hand, and the HUD controller itself.
// Built after the game's controllers, so the HUD starts after them and finds every ball loaded.
class HudScene {
  public:
    HudScene() = delete;

    static void Build(Scene& scene, SceneTemplates& templates, SceneObject& canvas, RectTransform& topPanel,
                      RectTransform& bottomPanel);
};

}  // namespace orb
