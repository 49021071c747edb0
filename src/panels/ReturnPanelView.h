#pragma once

#include <memory>

#include "panels/ReturnPanel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace orb {

class Button;
class ModalLayer;
class SceneObject;
class Text;

// The return panel on the screen: opens on the modal layer when the field offers the income earned while
// away, counts it up, and collects it plain or doubled after a rewarded video.
class ReturnPanelView : public Component {
  public:
    struct Widgets {
        ModalLayer* layer = nullptr;
        SceneObject* panel = nullptr;
        Text* amount = nullptr;
        Button* collect = nullptr;
        Button* collectX2 = nullptr;
    };
    explicit ReturnPanelView(Widgets widgets) : _widgets(widgets) {}

    const ReturnPanel* panel() const { return _panel.get(); }
    const Widgets& widgets() const { return _widgets; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Refresh();

    Widgets _widgets;
    std::unique_ptr<ReturnPanel> _panel;
    Subscription _offered;
};

}  // namespace orb
