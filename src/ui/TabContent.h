#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace orb {

class SceneObject;
class Toggle;

// Shows a tab's page while the tab's toggle is on.
class TabContent : public Component {
  public:
    TabContent(Toggle* toggle, SceneObject* page);

    SceneObject* page() const { return _page; }

  protected:
    void Awake() override;

  private:
    void Show(bool isOn);

    Toggle* _toggle;
    SceneObject* _page;
    Subscription _changed;
};

}  // namespace orb
