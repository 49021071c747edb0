#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/routine/Routine.h"
#include "ui/HoldRepeat.h"

namespace orb {

class BallUpgradeable;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class TimeBonus;

// The faces of a ball panel's button in its looks: locked, unlocked and the tutorial's hint. Pressed and
// disabled, a face darkens or fades as every button does.
struct BallPanelLook {
    Color unlock = Color::FromRgba8(34, 189, 157);
    Color upgrade = Color::FromRgba8(255, 196, 58);
    Color tapHere = Color::FromRgba8(240, 90, 145);
    Color colorDamageDefault = Color::FromRgba8(200, 206, 240);
    Color colorDamageBoosted = Color::white();
};

// The widgets of one ball panel, made by the panel template.
struct BallPanelRefs {
    Text* textName = nullptr;
    Text* textLevel = nullptr;
    Text* textDamage = nullptr;
    Text* textPrice = nullptr;
    Image* imageIcon = nullptr;
    Button* btnUpgrade = nullptr;
    Button* btnRect = nullptr;
    SceneObject* bonusesPanel = nullptr;
    SceneObject* imgSpeed = nullptr;
    SceneObject* imgSize = nullptr;
    SceneObject* imgPower = nullptr;
    Text* textSpeed = nullptr;
    Text* textSize = nullptr;
    Text* textPower = nullptr;
    RectTransform* helperHandPosition = nullptr;
    // The part of the panel that widens while a booster runs.
    RectTransform* rect = nullptr;
};

// One ball's upgrade panel: its level, its damage, the price of its next spin or why it can't be bought,
// the time its boosters have left; the button buys a level through the slot machine and repeats while held.
// It also shows the tutorial's hints when the ball asks for them.
class BallPanel : public Component {
  public:
    static constexpr int32_t kLookNone = -1;
    static constexpr int32_t kLookLocked = 0;
    static constexpr int32_t kLookUnlocked = 1;
    static constexpr int32_t kLookTapHere = 2;
    static constexpr int32_t kLookTapToUpgrade = 3;
    // The reference screen's aspect, at which the widths are as authored.
    static constexpr float kReferenceAspect = 0.5625f;

    BallPanel(BallPanelRefs refs, BallPanelLook look, float widthNormal = 270.0f,
              float widthExpanded = 420.0f);

    void Init(BallUpgradeable& ball);
    void OnClickUpgrade();
    void OnPointerDown();
    void OnPointerUp();
    void ReadParameters();
    void CheckSpriteState();
    void SetButtonGraphics(int32_t state);
    void OnBonusesChanged();
    void UpdateRectSize();
    void SetScale();

    BallUpgradeable* ballAssigned() const { return _ballAssigned; }
    int32_t spriteStateCurrent() const { return _spriteStateCurrent; }
    const BallPanelRefs& refs() const { return _refs; }
    bool isPressed() const { return _hold.isPressed(); }
    // Whether the button's rule lets a click or a repeat buy now.
    bool canBuy() const;
    float widthNormal() const { return _widthNormal; }
    float widthExpanded() const { return _widthExpanded; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // A first unlock raises the field's unlock count and reports it to the statistics server.
    void CountUnlock();
    void OnLevelUp(int32_t level);
    void OnCurrencyChanged(double value);
    void SetButtonsInteractable(bool value);
    bool isAnyBonusActive() const;
    Routine BonusChecking(TimeBonus* toCheck, Text* text);

    BallPanelRefs _refs;
    BallPanelLook _look;
    float _widthNormalAuthored;
    float _widthExpandedAuthored;
    float _widthNormal;
    float _widthExpanded;
    BallUpgradeable* _ballAssigned = nullptr;
    HoldRepeat _hold;
    int32_t _spriteStateCurrent = kLookNone;
    bool _isSpeed = false;
    bool _isSize = false;
    bool _isPower = false;
    std::vector<Subscription> _subscriptions;
};

}  // namespace orb
