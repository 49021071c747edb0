#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "panels/BoosterControl.h"
#include "panels/PanelBuyItem.h"
#include "panels/ReturnPanel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace orb {

// The built-in player's dealings beyond the field (with --autoplay): it collects the return panel once its
// count-up is over (doubled after a rewarded video when one is loaded), presses the booster controls for a
// video whenever a booster is off, and saves its gems for the shop's offers in turn, buying each as soon as
// it can.
class AutoplayExtras : public Component {
  public:
    // Once the return panel's count-up is over the player reads it and presses a little later.
    static constexpr double kReturnReactionSeconds = 1.0;
    static constexpr double kShopLookSeconds = 1.0;
    // How often the player looks at the booster controls, and how long it goes without a booster video
    // after watching one: a few videos an hour, not every booster the moment it ends.
    static constexpr double kBoosterLookSeconds = 5.0;
    static constexpr double kBetweenBoosterVideos = 600.0;
    // The controls as the game screen sets them up: the three booster panels and the speed button.
    static std::vector<BoosterControlDef> BoosterControlDefs();

    // usesBoosters: the player presses the booster controls for videos.
    explicit AutoplayExtras(bool usesBoosters = true) : _usesBoosters(usesBoosters) {}

    int32_t gemPurchases() const { return _gemPurchases; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void TryCollectReturn(double now);
    void TryBuyGems(double now);
    void TryBoosters(double now);

    Subscription _returnOffered;
    std::optional<double> _collectReturnAt;
    std::unique_ptr<ReturnPanel> _returnPanel;
    std::vector<std::unique_ptr<BoosterControl>> _boosters;
    std::vector<std::unique_ptr<PanelBuyItem>> _shop;
    double _nextBoosterLook = 0.0;
    bool _usesBoosters = true;
    double _nextShopLook = 0.0;
    int32_t _gemPurchases = 0;
};

}  // namespace orb
