#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/routine/Routine.h"
#include "ui/HoldRepeat.h"

namespace orb {

class Button;
class RectTransform;
class Text;
class TimeBonus;
class TouchUpgradeable;

// The widgets of the tap's panel.
struct TouchPanelRefs {
    Text* textLevel = nullptr;
    Text* textDamage = nullptr;
    Text* textPrice = nullptr;
    Button* btnUpgrade = nullptr;
    Button* btnRect = nullptr;
    Text* textSpeed = nullptr;
    RectTransform* rect = nullptr;
};

// The tap's upgrade panel: its level, damage and price, the global tap booster's time left; the button buys
// a tap level through the slot machine and repeats while held. Locked through the game's first spins.
class TouchPanel : public Component {
  public:
    TouchPanel(TouchPanelRefs refs, float widthNormal = 270.0f, float widthExpanded = 420.0f);

    void Init(TouchUpgradeable& touch);
    void OnClickUpgrade();
    void OnPointerDown();
    void OnPointerUp();
    void ReadParameters();
    void OnBonusesChanged();
    void UpdateRectSize();
    void SetScale();

    bool canBuy() const;
    TouchUpgradeable* touchAssigned() const { return _touchAssigned; }
    const TouchPanelRefs& refs() const { return _refs; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnCurrencyChanged(double value);
    Routine BonusChecking(const TimeBonus* toCheck, Text* text);

    TouchPanelRefs _refs;
    float _widthNormalAuthored;
    float _widthExpandedAuthored;
    float _widthNormal;
    float _widthExpanded;
    TouchUpgradeable* _touchAssigned = nullptr;
    HoldRepeat _hold;
    bool _isTouch = false;
    bool _isSpeed = false;
    bool _isSize = false;
    bool _isPower = false;
    std::vector<Subscription> _subscriptions;
};

}  // namespace orb
