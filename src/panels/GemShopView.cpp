#include "panels/GemShopView.h"

#include "platform/widgets/Button.h"

namespace orb {

void GemShopView::Start() {
    for (Row& row : _rows) {
        auto item = std::make_unique<PanelBuyItem>(row.offer);
        PanelBuyItem* target = item.get();
        row.buy->AddListener([target] { target->OnClickBuy(); });
        _items.push_back(std::move(item));
    }
}

void GemShopView::OnEnable() {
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
