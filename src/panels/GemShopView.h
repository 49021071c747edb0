#pragma once

#include <memory>
#include <vector>

#include "panels/PanelBuyItem.h"
#include "platform/core/Component.h"

namespace orb {

class Button;

// The gem shop on the screen: one buy button per offer, usable exactly when its offer can be bought.
class GemShopView : public Component {
  public:
    struct Row {
        GemOffer offer;
        Button* buy = nullptr;
    };
    explicit GemShopView(std::vector<Row> rows) : _rows(std::move(rows)) {}

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    std::vector<Row> _rows;
    std::vector<std::unique_ptr<PanelBuyItem>> _items;
};

}  // namespace orb
