/*
 * Shows the tap's level, damage and price and keeps its buy button in step with the credits. Init
 * binds the panel to one TouchUpgradeable and subscribes to its stats, its boosters, the global
 * tap booster and the credits; those events then drive the refreshes. Until Init has run, the
 * handlers return at once. While the global booster is active, a routine writes its remaining time
 * into textSpeed.
 */
#include "ui/TouchPanel.h"

#include <cstdio>

#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "economy/TouchUpgradeable.h"
#include "platform/log/Log.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/PanelRules.h"
#include "ui/PanelTexts.h"

namespace orb {
namespace {

// A missing slots controller counts as a counter of 0.
int32_t TutorialCounter() {
    const SlotsController* slots = SlotsController::instance();
    return slots ? slots->tutorialCounter() : 0;
}

const TimeBonus* TouchBoosterGlobal() {
    const BallsController* balls = BallsController::instance();
    return balls ? balls->touchBooster() : nullptr;
}

}  // namespace

TouchPanel::TouchPanel(TouchPanelRefs refs, float widthNormal, float widthExpanded)
    : UpgradePanel(refs, widthNormal, widthExpanded), _refs(refs) {}

void TouchPanel::Start() {
    UpgradePanel::Start();
    if (InputController* input = InputController::instance(); input && input->touchStats()) {
        Init(*input->touchStats());
    }
}

// Subscriptions are added to the list and not replaced, so a second call would run every handler
// twice per event.
void TouchPanel::Init(TouchUpgradeable& touch) {
    _touchAssigned = &touch;
    _subscriptions.push_back(touch.onStatsChanged.Subscribe([this] { ReadParameters(); }));
    for (TimeBonus* booster : {touch.boosterSpeed(), touch.boosterSize(), touch.boosterPower()}) {
        if (booster) {
            _subscriptions.push_back(booster->onStatusChanged.Subscribe([this] { OnBonusesChanged(); }));
        }
    }
    if (BallsController* balls = BallsController::instance(); balls && balls->touchBooster()) {
        // The tap's damage includes the global tap booster.
        _subscriptions.push_back(balls->touchBooster()->onStatusChanged.Subscribe([this] {
            ReadParameters();
            OnBonusesChanged();
        }));
    }
    if (CurrencyController* currencies = CurrencyController::instance()) {
        _subscriptions.push_back(
            currencies->credits().onChanged.Subscribe([this](double value) { OnCurrencyChanged(value); }));
    }
    // The events tell only of later changes, so each handler runs once here to fill the panel.
    OnCurrencyChanged(Credits());
    ReadParameters();
    OnBonusesChanged();
}

void TouchPanel::OnEnable() {
    // This can run before Init, when OnBonusesChanged does nothing.
    OnBonusesChanged();
}

bool TouchPanel::canBuy() const {
    return _touchAssigned && PanelRules::CanBuyTouch(*_touchAssigned, Credits(), TutorialCounter());
}

void TouchPanel::OnClickUpgrade() {
    SlotsController* slots = SlotsController::instance();
    if (_touchAssigned && slots) {
        slots->OpenSlots(*_touchAssigned, true);
    }
}

void TouchPanel::OnCurrencyChanged(double value) {
    if (!_touchAssigned) {
        return;
    }
    // Judges by the amount the event carries, while canBuy reads the balance itself.
    SetButtonsInteractable(PanelRules::CanBuyTouch(*_touchAssigned, value, TutorialCounter()));
}

void TouchPanel::ReadParameters() {
    if (!_touchAssigned) {
        return;
    }
    Log::Info("Read");
    if (_refs.textLevel) {
        _refs.textLevel->setText(PanelTexts::TouchLevel(*_touchAssigned));
    }
    if (_refs.textDamage) {
        _refs.textDamage->setText(PanelTexts::TouchDamage(*_touchAssigned));
    }
    if (_refs.textPrice) {
        _refs.textPrice->setText(PanelTexts::TouchPrice(*_touchAssigned));
    }
}

void TouchPanel::OnBonusesChanged() {
    if (!_touchAssigned) {
        return;
    }
    const TimeBonus* global = TouchBoosterGlobal();
    const bool touchActive = global && global->isActiveNow();
    // _isTouch still holds the state of the previous call, so a countdown starts only when the
    // booster turns from inactive to active. Other bonus events during the same boost do not start
    // a second one.
    if (touchActive && !_isTouch && _refs.textSpeed) {
        if (BallsController* balls = BallsController::instance()) {
            balls->StartRoutine(BonusChecking(global, _refs.textSpeed));
        }
    }
    _isTouch = touchActive;
    _isSpeed = _touchAssigned->boosterSpeed() && _touchAssigned->boosterSpeed()->isActiveNow();
    _isSize = _touchAssigned->boosterSize() && _touchAssigned->boosterSize()->isActiveNow();
    _isPower = _touchAssigned->boosterPower() && _touchAssigned->boosterPower()->isActiveNow();
}

// Rewrites the time left every half second until the booster ends. With 1.2 s left it writes about
// 1.2, 0.7 and 0.2, then finds the booster over on the next pass.
Routine TouchPanel::BonusChecking(const TimeBonus* toCheck, Text* text) {
    bool first = true;
    while (true) {
        if (!first) {
            Log::Info("Check...");
        }
        first = false;
        if (!toCheck->isActiveNow()) {
            break;
        }
        text->setText(PanelTexts::BoosterSeconds(static_cast<float>(toCheck->secondsRemaining())));
        co_await Seconds(0.5f);
    }
    co_await NextFrame();
    // Clears _isTouch once the booster is over, so that its next activation starts a new
    // countdown; ReadParameters then shows the damage without it.
    OnBonusesChanged();
    ReadParameters();
}

void TouchPanel::UpdateRectSize() {
    if (_refs.rect) {
        // Only the width follows the panel's state; the height is kept.
        _refs.rect->setSizeDelta({widthNormal(), _refs.rect->sizeDelta().y});
    }
}

void TouchPanel::SetScale() {
    // Ample room: "SCALE " takes 6 characters and %g at most 13, plus the terminator.
    char line[48];
    std::snprintf(line, sizeof line, "SCALE %g", static_cast<double>(scaleCoefficient()));
    Log::Info(line);
    UpgradePanel::SetScale();
}

}  // namespace orb
