/*
 * Tracks whether one gem offer can be bought and carries out its purchase through GemShop. The
 * state is computed on construction, after each change of the gems and after a click. The
 * controllers are looked up at every use, so a missing one makes the offer unusable instead of
 * failing.
 */
#include "panels/PanelBuyItem.h"

#include "combat/BallsController.h"
#include "economy/CurrencyController.h"
#include "field/GameFieldController.h"
#include "ui/UIController.h"

namespace orb {

PanelBuyItem::PanelBuyItem(GemOffer offer) : _offer(offer) {
    if (CurrencyController* currencies = CurrencyController::instance()) {
        // The handler captures this, so the item has to stay at one address while it is
        // subscribed.
        _gemsChanged = currencies->gems().onChanged.Subscribe([this](double) { CheckButtonInteractible(); });
    }
    CheckButtonInteractible();
}

void PanelBuyItem::CheckButtonInteractible() {
    const CurrencyController* currencies = CurrencyController::instance();
    const GameFieldController* field = GameFieldController::instance();
    _interactable = currencies && field && GemShop::CanBuy(_offer, currencies->gems(), *field);
}

bool PanelBuyItem::OnClickBuy() {
    CurrencyController* currencies = CurrencyController::instance();
    GameFieldController* field = GameFieldController::instance();
    BallsController* balls = BallsController::instance();
    if (!currencies || !field || !balls || !balls->multiplierGlobal()) {
        return false;
    }
    // A time warp's credits are counted up on the HUD like a collection's.
    if (_offer.type == BuyingType::timewarp && GemShop::CanBuy(_offer, currencies->gems(), *field)) {
        if (UIController* hud = UIController::instance()) {
            hud->TriggerSetCreditsSmoth();
        }
    }
    const bool bought = GemShop::Buy(_offer, currencies->gems(), *balls->multiplierGlobal(), *field);
    // A time warp also depends on the field, whose changes raise no event here.
    CheckButtonInteractible();
    return bought;
}

}  // namespace orb
