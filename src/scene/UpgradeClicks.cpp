/*
 * Ties one click sound to the upgrade events of the ball types and the tap, and keeps the
 * subscriptions as long as the component lives.
 */
#include "scene/UpgradeClicks.h"

#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/TouchUpgradeable.h"
#include "settings/SoundController.h"

namespace orb {
namespace {

// Looks up the sound controller at each click, so nothing dangles if it is replaced; without one
// the upgrade is silent.
void Click() {
    if (auto* sound = SoundController::instance()) {
        sound->PlaySound(SoundType::CLICK);
    }
}

}  // namespace

void UpgradeClicks::Start() {
    // The controllers made their upgradeables when they woke, before any component starts.
    if (const BallsController* balls = BallsController::instance()) {
        for (BallUpgradeable* ball : balls->balls()) {
            _upgrades.push_back(ball->onUpgraded.Subscribe(Click));
        }
    }
    if (const InputController* input = InputController::instance()) {
        if (TouchUpgradeable* touch = input->touchStats()) {
            _upgrades.push_back(touch->onUpgraded.Subscribe(Click));
        }
    }
}

}  // namespace orb
