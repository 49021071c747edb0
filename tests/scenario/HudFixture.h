#pragma once

#include <string>

#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "economy/TouchUpgradeable.h"
#include "platform/widgets/RectTransform.h"
#include "scenario/GameSceneFixture.h"
#include "ui/BallPanel.h"
#include "ui/StandInWidgets.h"
#include "ui/TouchPanel.h"
#include "ui/UIController.h"

namespace orb::test {

// The real game scene with its screen, played by pointer presses on the screen's buttons.
class HudFixture : public GameSceneFixture {
  protected:
    static UIController& hud() { return *UIController::instance(); }
    static const UIControllerRefs& parts() { return hud().refs(); }
    static Currency& credits() { return CurrencyController::instance()->credits(); }
    static Currency& income() { return CurrencyController::instance()->income(); }
    static BallUpgradeable& ball(int32_t index) { return *BallsController::instance()->GetBall(index); }
    static BallPanel& panelOf(int32_t index) {
        for (BallPanel* panel : hud().ballPanels()) {
            if (panel->ballAssigned() == &ball(index)) {
                return *panel;
            }
        }
        ADD_FAILURE() << "no panel for ball " << index;
        return *hud().ballPanels().front();
    }
    static TouchPanel& touchPanel() { return *Scene::current()->FindObjectOfType<TouchPanel>(); }

    // A press on the button, held for the given time, then released.
    void Press(Button& button, double seconds = 0.05) {
        button.onPointerDown.Invoke();
        StepSeconds(seconds);
        button.onPointerUp.Invoke();
        button.InvokeClick();
        Step();
    }
    void Click(Button& button) { Press(button); }
};

}  // namespace orb::test
