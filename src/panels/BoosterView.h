#pragma once

#include <cstdint>

#include "panels/BoosterControl.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace orb {

class Button;
class Text;

// Which of the balls controller's global boosters a control starts.
enum class GlobalBooster { touch, speed, income };

// A booster control on the screen: its button plays a rewarded video for the booster, and its label shows
// the default text or, while the booster runs, the time left (refreshed every 0.2 s).
class BoosterView : public Component {
  public:
    static constexpr float kRefreshSeconds = 0.2f;

    BoosterView(BoosterControlDef def, GlobalBooster booster, Button* button, Text* label);

    const BoosterControl& control() const { return _control; }
    Button* button() const { return _button.get(); }

  protected:
    void Start() override;
    void Update() override;

  private:
    void CheckActive();
    void Show();

    // First: all that most frames read of the view.
    float _sinceRefresh = 0.0f;
    BoosterControl _control;
    GlobalBooster _which;
    Ref<Button> _button;
    Ref<Text> _label;
    Subscription _clicked;
    Subscription _ballUpgraded;
};

}  // namespace orb
