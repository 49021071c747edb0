#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace orb {

// The built-in player's dealings beyond the field (with --autoplay): it collects the return panel once its
// count-up is over and saves its gems for the shop's offers in turn, buying each as soon as it can.
class AutoplayExtras : public Component {
  public:
    // The return panel counts up for 3 s; the player reads it and presses a little later.
    static constexpr double kReturnCollectDelay = 4.0;
    static constexpr double kShopLookSeconds = 1.0;

    int32_t gemPurchases() const { return _gemPurchases; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void TryCollectReturn(double now);
    void TryBuyGems(double now);

    Subscription _returnOffered;
    std::optional<double> _collectReturnAt;
    double _nextShopLook = 0.0;
    int32_t _gemPurchases = 0;
};

}  // namespace orb
