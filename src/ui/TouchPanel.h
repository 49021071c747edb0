#pragma once

#include "platform/routine/Routine.h"
#include "ui/UpgradePanel.h"

namespace orb {

class Text;
class TimeBonus;
class TouchUpgradeable;

// The widgets of the tap's panel.
struct TouchPanelRefs : UpgradePanelRefs {
    Text* textLevel = nullptr;
    Text* textDamage = nullptr;
    Text* textPrice = nullptr;
    Text* textSpeed = nullptr;
};

// The tap's upgrade panel: its level, damage and price, the global tap booster's time left; the button buys
// a tap level through the slot machine and repeats while held. Locked through the game's first spins.
class TouchPanel final : public UpgradePanel {
  public:
    TouchPanel(TouchPanelRefs refs, float widthNormal = 270.0f, float widthExpanded = 420.0f);

    void Init(TouchUpgradeable& touch);
    void OnClickUpgrade() override;
    void ReadParameters();
    void OnBonusesChanged();
    void UpdateRectSize() override;
    // Logs the coefficient before scaling.
    void SetScale() override;

    bool canBuy() const override;
    TouchUpgradeable* touchAssigned() const { return _touchAssigned; }
    const TouchPanelRefs& refs() const { return _refs; }

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void OnCurrencyChanged(double value);
    Routine BonusChecking(const TimeBonus* toCheck, Text* text);

    TouchPanelRefs _refs;
    TouchUpgradeable* _touchAssigned = nullptr;
    bool _isTouch = false;
    bool _isSpeed = false;
    bool _isSize = false;
    bool _isPower = false;
};

}  // namespace orb
