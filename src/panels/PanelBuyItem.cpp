#include "panels/PanelBuyItem.h"

#include "combat/BallsController.h"
#include "economy/CurrencyController.h"
#include "field/GameFieldController.h"

namespace orb {

PanelBuyItem::PanelBuyItem(GemOffer offer) : _offer(offer) {
    if (CurrencyController* currencies = CurrencyController::instance()) {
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
    const bool bought = GemShop::Buy(_offer, currencies->gems(), *balls->multiplierGlobal(), *field);
    CheckButtonInteractible();
    return bought;
}

}  // namespace orb
