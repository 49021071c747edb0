#pragma once

#include <cstdint>

#include "platform/render/Color.h"
#include "platform/routine/Routine.h"
#include "ui/UpgradePanel.h"

namespace orb {

class BallUpgradeable;
class Image;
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

// The widgets of one ball panel, made by the panel template; its rect widens while a booster runs.
struct BallPanelRefs : UpgradePanelRefs {
    Text* textName = nullptr;
    Text* textLevel = nullptr;
    Text* textDamage = nullptr;
    Text* textPrice = nullptr;
    Image* imageIcon = nullptr;
    SceneObject* bonusesPanel = nullptr;
    SceneObject* imgSpeed = nullptr;
    SceneObject* imgSize = nullptr;
    SceneObject* imgPower = nullptr;
    Text* textSpeed = nullptr;
    Text* textSize = nullptr;
    Text* textPower = nullptr;
    RectTransform* helperHandPosition = nullptr;
};

// One ball's upgrade panel: its level, its damage, the price of its next spin or why it can't be bought,
// the time its boosters have left; the button buys a level through the slot machine and repeats while held.
// It also shows the tutorial's hints when the ball asks for them.
class BallPanel final : public UpgradePanel {
  public:
    static constexpr int32_t kLookNone = -1;
    static constexpr int32_t kLookLocked = 0;
    static constexpr int32_t kLookUnlocked = 1;
    static constexpr int32_t kLookTapHere = 2;
    static constexpr int32_t kLookTapToUpgrade = 3;

    BallPanel(BallPanelRefs refs, BallPanelLook look, float widthNormal = 270.0f,
              float widthExpanded = 420.0f);

    void Init(BallUpgradeable& ball);
    void OnClickUpgrade() override;
    void ReadParameters();
    void CheckSpriteState();
    void SetButtonGraphics(int32_t state);
    void OnBonusesChanged();
    void UpdateRectSize() override;

    BallUpgradeable* ballAssigned() const { return _ballAssigned; }
    int32_t spriteStateCurrent() const { return _spriteStateCurrent; }
    const BallPanelRefs& refs() const { return _refs; }
    bool canBuy() const override;

  protected:
    void OnEnable() override;

  private:
    // A first unlock raises the field's unlock count and reports it to the statistics server.
    void CountUnlock();
    void OnLevelUp(int32_t level);
    // The level, damage and price texts; the buy buttons.
    void ShowTexts();
    void ReadButtons();
    void OnCurrencyChanged(double value);
    bool isAnyBonusActive() const;
    Routine BonusChecking(TimeBonus* toCheck, Text* text);

    BallPanelRefs _refs;
    BallPanelLook _look;
    BallUpgradeable* _ballAssigned = nullptr;
    int32_t _spriteStateCurrent = kLookNone;
    // A level change owes the texts to the next draw.
    bool _textsOwed = false;
    bool _isSpeed = false;
    bool _isSize = false;
    bool _isPower = false;
};

}  // namespace orb
