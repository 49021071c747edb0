#pragma once

namespace orb {

class SceneObject;

// Changes of a scene object that take effect later.
class SceneObjectExtension {
  public:
    SceneObjectExtension() = delete;

    // Sets go active or inactive after delay seconds of game time; go is not touched before then.
    // Nothing happens if go was destroyed in the meantime.
    static void SetActive(SceneObject& go, bool state, float delay);
};

}  // namespace orb
