#pragma once

#include "field/FieldSettings.h"

namespace orb {

class CircleRecipe;
class SceneObject;
class Template;
class WallGenerator;

// Everything the game field is made with, handed over whole: the numbers of its content file and the pieces
// of the scene it works with. A piece left out is looked for or done without, as each comment says.
struct FieldDef {
    // The hand point of the settings is used only by the scene, to place the handPoint anchor.
    FieldSettings settings;
    // Without one the field stays empty (and says so).
    const CircleRecipe* circleTemplate = nullptr;
    const Template* particleTap = nullptr;
    const Template* particleDestroy = nullptr;
    // Without one the field takes the scene's first wall generator when it starts.
    WallGenerator* wallGen = nullptr;
    // Where a new player's first circle stands; the origin without one.
    SceneObject* handPoint = nullptr;
    SceneObject* resetRotator = nullptr;
    // The effect played where the rotator stands when a prestige reset starts; none without one.
    const Template* particlesReset = nullptr;
};

}  // namespace orb
