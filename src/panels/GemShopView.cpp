/*
 * Shows the gem balance and connects each row's buy button to a purchase item. Start creates the
 * items in row order, so _items[i] belongs to _rows[i], which Update relies on.
 */
#include "panels/GemShopView.h"

#include "economy/CurrencyController.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "ui/PanelTexts.h"

namespace orb {

std::string GemShopView::BalanceText(double gems) {
    return "You have " + PanelTexts::Gems(gems) + " gems";
}

void GemShopView::ShowBalance(double gems) {
    if (_balance) {
        _balance->setText(BalanceText(gems));
    }
}

void GemShopView::Start() {
    if (CurrencyController* currencies = CurrencyController::instance()) {
        _gemsChanged = currencies->gems().onChanged.Subscribe([this](double gems) { ShowBalance(gems); });
        // Fills in the balance without waiting for a first change.
        ShowBalance(currencies->gems().count());
    }
    for (Row& row : _rows) {
        auto item = std::make_unique<PanelBuyItem>(row.offer);
        PanelBuyItem* target = item.get();
        // The pointer stays valid while _items grows, since only the unique_ptrs move, not the
        // items they own.
        row.buy->AddListener([target] { target->OnClickBuy(); });
        _items.push_back(std::move(item));
    }
}

void GemShopView::OnEnable() {
    // Does nothing before Start has filled _items.
    for (const std::unique_ptr<PanelBuyItem>& item : _items) {
        item->CheckButtonInteractible();
    }
}

// The damage per second that decides whether a time warp would pay changes without an event of its own.
void GemShopView::Update() {
    for (size_t i = 0; i < _items.size(); ++i) {
        _items[i]->CheckButtonInteractible();
        _rows[i].buy->setInteractable(_items[i]->interactable());
    }
}

}  // namespace orb
