/*
 * Buys through OnClickUpgrade on a click and again while a button stays held, and fits the panel's
 * widths to the screen. A press starts _hold and enables the repeater made in Awake, which then
 * steps AdvanceHold until that returns false. A release only ends the hold, so the repeater finds
 * out on its next step.
 */
#include "ui/UpgradePanel.h"

#include "economy/CurrencyController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "ui/PointerHandler.h"

namespace orb {

UpgradePanel::UpgradePanel(const UpgradePanelRefs& widgets, float widthNormal, float widthExpanded)
    : _widgets(widgets),
      _widthNormalAuthored(widthNormal),
      _widthExpandedAuthored(widthExpanded),
      _widthNormal(widthNormal),
      _widthExpanded(widthExpanded) {}

void UpgradePanel::Awake() {
    // On only while one of the panel's buttons is held: an idle panel is in no pass.
    Repeater* repeater = sceneObject().AddComponent<Repeater>(*this);
    _repeater = repeater->RefTo(repeater);
}

void UpgradePanel::Start() {
    SetScale();
    for (Button* button : {_widgets.btnUpgrade, _widgets.btnRect}) {
        if (button) {
            _subscriptions.push_back(button->onClick.Subscribe([this] { OnClickUpgrade(); }));
            // A button without a PointerHandler still buys on each click but does not repeat while
            // held.
            if (auto* relay = button->sceneObject().GetComponent<PointerHandler>()) {
                _subscriptions.push_back(relay->onPointerDown.Subscribe([this] { OnPointerDown(); }));
                _subscriptions.push_back(relay->onPointerUp.Subscribe([this] { OnPointerUp(); }));
            }
        }
    }
}

void UpgradePanel::OnDisable() {
    _hold.Release();
}

bool UpgradePanel::AdvanceHold() {
    // Press was given the same unscaled clock, so the two times can be compared. Advance comes
    // first and so runs on every step, even while canBuy refuses.
    if (_hold.Advance(scene().clock().unscaledTime()) && canBuy()) {
        OnClickUpgrade();
    }
    // Read after the purchase, so a hold released during OnClickUpgrade already counts as ended.
    return _hold.isPressed();
}

void UpgradePanel::OnPointerDown() {
    _hold.Press(scene().clock().unscaledTime());
    if (Repeater* repeater = _repeater.get()) {
        repeater->setEnabled(true);
    }
}

void UpgradePanel::OnPointerUp() {
    _hold.Release();
}

void UpgradePanel::SetButtonsInteractable(bool value) {
    for (Button* button : {_widgets.btnUpgrade, _widgets.btnRect}) {
        if (button) {
            button->setInteractable(value);
        }
    }
}

double UpgradePanel::Credits() {
    const CurrencyController* currencies = CurrencyController::instance();
    return currencies ? currencies->credits().count() : 0.0;
}

float UpgradePanel::scaleCoefficient() const {
    if (const Canvas* canvas = _widgets.rect ? _widgets.rect->canvas() : nullptr) {
        const Vector2 screen = canvas->screenSize();
        if (screen.x > 0.0f && screen.y > 0.0f) {
            // A 1536x2048 screen gives 0.75 / 0.5625 = 1.333, so an authored width of 300 becomes
            // 400.
            return (screen.x / screen.y) / kReferenceAspect;
        }
    }
    return 1.0f;
}

void UpgradePanel::SetScale() {
    // From the authored widths every time, so a second call or a resize never compounds.
    const float coefficient = scaleCoefficient();
    _widthNormal = _widthNormalAuthored * coefficient;
    _widthExpanded = _widthExpandedAuthored * coefficient;
    UpdateRectSize();
}

}  // namespace orb
