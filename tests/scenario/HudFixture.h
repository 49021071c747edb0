#pragma once

#include <string>

#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "economy/TouchUpgradeable.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "scenario/GameSceneFixture.h"
#include "ui/BallPanel.h"
#include "ui/TouchPanel.h"
#include "ui/UIController.h"

namespace orb::test {

// The real game scene with its screen, played by pointer presses on the screen's buttons.
class HudFixture : public GameSceneFixture {
  protected:
    // The game as it runs headless: the screen is built and its logic runs; adverts play without drawing.
    Scene& Open() {
        AppOptions options;
        options.headless = true;
        return GameSceneFixture::Open(options);
    }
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

    // The middle of an element, in screen pixels, where a player would press it.
    static Vector2 CentreOf(const Component& element) {
        const auto* rect = element.sceneObject().GetComponent<RectTransform>();
        return rect->canvas()->CanvasToScreenPoint(rect->canvasRect().center());
    }
    // One frame with the mouse button going down or up at a point, as the app would deliver it.
    void MouseFrame(bool down, Vector2 at) {
        Input::BeginFrame();
        Input::InjectMouseButton(down, at);
        scene->RunFrame(kFrameTime);
    }
    // A press with the mouse on the element, held for the given time, then released over it.
    void Press(const Component& element, double seconds = 0.05) {
        const Vector2 at = CentreOf(element);
        MouseFrame(true, at);
        StepSeconds(seconds);
        MouseFrame(false, at);
        Step();
    }
    void Click(const Component& element) { Press(element); }
    // What a drawn frame does before drawing: the labels that wait for the screen catch up.
    void Draw() { scene->onBeforeDraw(); }
};

}  // namespace orb::test
