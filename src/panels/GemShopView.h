#pragma once

#include <memory>
#include <string>
#include <vector>

#include "panels/PanelBuyItem.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace orb {

class Button;
class Text;

// The gem shop on the screen: one buy button per offer, usable exactly when its offer can be bought, and
// the gems the player has to spend.
class GemShopView : public Component {
  public:
    struct Row {
        GemOffer offer;
        Button* buy = nullptr;
    };
    // balance (may be null) shows "You have N gems".
    GemShopView(std::vector<Row> rows, Text* balance) : _rows(std::move(rows)), _balance(balance) {}

    static std::string BalanceText(double gems);

    // The offers' rows in the content's order.
    const std::vector<Row>& rows() const { return _rows; }

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void ShowBalance(double gems);

    std::vector<Row> _rows;
    Text* _balance = nullptr;
    std::vector<std::unique_ptr<PanelBuyItem>> _items;
    Subscription _gemsChanged;
};

}  // namespace orb
