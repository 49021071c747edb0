#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StepWhileBusy.h"
#include "ui/HoldRepeat.h"

namespace orb {

class Button;
class RectTransform;

// The widgets every upgrade panel has: its two buy buttons and its own rectangle.
struct UpgradePanelRefs {
    Button* btnUpgrade = nullptr;
    Button* btnRect = nullptr;
    // The part of the panel whose width follows the screen.
    RectTransform* rect = nullptr;
};

// What the ball panels and the tap's panel share: both buttons buy on a click and keep buying while held,
// and the panel's widths follow the screen's aspect.
class UpgradePanel : public Component {
  public:
    // The reference screen's aspect, at which the widths are as authored.
    static constexpr float kReferenceAspect = 0.5625f;

    virtual void OnClickUpgrade() = 0;
    // Whether the button's rule lets a click or a repeat buy now.
    virtual bool canBuy() const = 0;
    virtual void UpdateRectSize() = 0;
    // Scales the authored widths by scaleCoefficient(), then UpdateRectSize.
    virtual void SetScale();
    void OnPointerDown();
    void OnPointerUp();

    bool isPressed() const { return _hold.isPressed(); }
    float widthNormal() const { return _widthNormal; }
    float widthExpanded() const { return _widthExpanded; }

  protected:
    UpgradePanel(const UpgradePanelRefs& widgets, float widthNormal, float widthExpanded);

    // Adds the repeater, which switches itself off while no button is held.
    void Awake() override;
    // SetScale, then both buttons' click, press and release are bound.
    void Start() override;
    // A release that can no longer arrive (the panel hidden under the finger) ends the hold here.
    void OnDisable() override;

    // The screen's aspect over the reference one; 1 while the screen has no height (a minimised window).
    float scaleCoefficient() const;
    void SetButtonsInteractable(bool value);
    static double Credits();

    std::vector<Subscription> _subscriptions;

  private:
    // One frame of the press-and-hold repeat: buys when a repeat is due and the rule allows it. False
    // while no button is held.
    bool AdvanceHold();
    using Repeater = StepWhileBusy<UpgradePanel, &UpgradePanel::AdvanceHold>;

    UpgradePanelRefs _widgets;
    float _widthNormalAuthored;
    float _widthExpandedAuthored;
    float _widthNormal;
    float _widthExpanded;
    HoldRepeat _hold;
    Ref<Repeater> _repeater;
};

}  // namespace orb
