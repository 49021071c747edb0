/*
 * Forwards the game field's questions and requests to whichever controllers exist at the moment of
 * the call. No controller pointer is kept: each method looks the instance up again, so a missing
 * controller gives a neutral answer or no action. Control also runs the other way, since the
 * constructor subscribes to the prestige balls and an unlock then resets play on the field.
 */
#include "scene/FieldLink.h"

#include <algorithm>

#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/TouchUpgradeable.h"
#include "field/GameFieldController.h"
#include "ui/UIController.h"

namespace orb {

FieldLink::FieldLink(const std::vector<BallUpgradeable*>& balls) {
    for (BallUpgradeable* ball : balls) {
        if (ball->isPrestige()) {
            // The handler captures nothing and finds the field only when the event fires, so the
            // field may be created after this link.
            _prestigeUnlocks.push_back(ball->onPrestigeUnlocked.Subscribe([] {
                if (GameFieldController* field = GameFieldController::instance()) {
                    field->ResetPlay();
                }
            }));
        }
    }
}

double FieldLink::dpsTotal() const {
    const BallsController* balls = BallsController::instance();
    return balls ? balls->dpsTotal() : 0.0;
}

int32_t FieldLink::multiplierGlobal() const {
    const BallsController* balls = BallsController::instance();
    const Multiplier* multiplier = balls ? balls->multiplierGlobal() : nullptr;
    // Never below 1, so multiplying by it cannot wipe out or negate an amount: no multiplier gives
    // 1, a value of 0 gives 1, and 3 stays 3.
    return multiplier ? std::max(1, multiplier->value()) : 1;
}

void FieldLink::SetBallsParent(SceneObject* parent) {
    if (BallsController* balls = BallsController::instance()) {
        balls->SetBallsParent(parent);
    }
}

void FieldLink::ResetBalls() {
    if (BallsController* balls = BallsController::instance()) {
        balls->ResetBalls();
    }
}

void FieldLink::ResetTouch() {
    if (InputController* input = InputController::instance()) {
        if (TouchUpgradeable* touch = input->touchStats()) {
            touch->ResetStats();
        }
    }
}

bool FieldLink::isTutorialPanelActive() const {
    const UIController* ui = UIController::instance();
    return ui && ui->isTutuorialPanelActive();
}

void FieldLink::ShowPanelReturn(double credits) {
    if (UIController* ui = UIController::instance()) {
        ui->ShowPanelReturn(credits);
    }
}

}  // namespace orb
