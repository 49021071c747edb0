#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace orb {

class SceneObject;
class Toggle;

// The on-screen switch of the click sounds: shows the "on" or "off" pictures and stores the player's choice.
class ToggleSound : public Component {
  public:
    ToggleSound(Toggle* toggle, std::vector<SceneObject*> objectOn, std::vector<SceneObject*> objectOff);

    void OnToggleClick(bool isOn);
    void SetObjectsState(bool isOn);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    static bool isSoundAllowed();

    Toggle* _toggle;
    std::vector<SceneObject*> _objectOn;
    std::vector<SceneObject*> _objectOff;
    Subscription _changed;
};

}  // namespace orb
