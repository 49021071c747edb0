#pragma once

#include "economy/GemShop.h"
#include "platform/core/Event.h"

namespace orb {

class GameFieldController;

// One offer of the gem shop, apart from its widgets: its buy button is usable exactly when the offer can be
// bought (enough gems, and for a time warp a field that would pay), re-read whenever the gems change.
class PanelBuyItem {
  public:
    // The scene's currencies, balls and field must exist.
    explicit PanelBuyItem(GemOffer offer);

    const GemOffer& offer() const { return _offer; }
    bool interactable() const { return _interactable; }
    // Re-reads the button's state (when the panel is shown, and after the damage per second changed).
    void CheckButtonInteractible();
    // Buys the offer; false when it couldn't be bought.
    bool OnClickBuy();

  private:
    GemOffer _offer;
    bool _interactable = false;
    Subscription _gemsChanged;
};

}  // namespace orb
