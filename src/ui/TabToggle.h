#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

namespace orb {

class Graphic;
class Toggle;

// Colours a tab by its toggle's state and reports to the event tracker each tab the player switches to.
// The tab that is on when the screen is built sets the starting point without a report.
class TabToggle : public Component {
  public:
    // The tab switched on last, in any tab group; null when it is gone.
    static TabToggle* previousActiveTabToggle();

    Graphic* image = nullptr;
    Graphic* text = nullptr;
    Color activeColor = Color::white();
    Color inactiveColor = Color::gray();

    Toggle* toggle() const;
    void SetTabContentColor(bool state);

  protected:
    // Colours the tab for its toggle's state and follows the toggle's changes from then on.
    void Awake() override;

  private:
    static Ref<TabToggle>& Previous();
    Subscription _toggleChanged;
};

}  // namespace orb
