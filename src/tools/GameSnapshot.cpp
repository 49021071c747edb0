/*
 * Gathers the player's level, money, damage and upgrade levels by asking each controller's static
 * instance in turn. The result holds its own numbers and strings, so it stays as taken while the
 * game moves on.
 */
#include "tools/GameSnapshot.h"

#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/TouchUpgradeable.h"
#include "field/GameFieldController.h"

namespace orb {

GameSnapshot GameSnapshot::Take() {
    GameSnapshot snapshot;
    if (const GameFieldController* field = GameFieldController::instance()) {
        snapshot.level = field->levelCurrent();
    }
    if (const CurrencyController* currencies = CurrencyController::instance()) {
        snapshot.credits = currencies->credits().count();
        snapshot.income = currencies->income().count();
        snapshot.gems = currencies->gems().count();
    }
    if (const BallsController* balls = BallsController::instance()) {
        snapshot.dpsTotal = balls->dpsTotal();
        // Without a global multiplier the field keeps 1, the neutral factor.
        if (const Multiplier* multiplier = balls->multiplierGlobal()) {
            snapshot.multiplier = multiplier->value();
        }
        for (const BallUpgradeable* ball : balls->balls()) {
            snapshot.ballLevels.emplace_back(ball->name(), ball->level());
            // Locked balls are listed too, but only a nonzero level counts here: levels 3, 1 and 0
            // give three entries and a count of 2.
            snapshot.ballsUnlocked += ball->level() != 0 ? 1 : 0;
        }
    }
    if (const InputController* input = InputController::instance()) {
        if (const TouchUpgradeable* touch = input->touchStats()) {
            snapshot.tapLevel = touch->level();
        }
    }
    return snapshot;
}

}  // namespace orb
