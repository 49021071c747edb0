#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace orb {

class Autoplayer;
class BoosterView;
class Button;
class GemShopView;
class ReturnPanelView;

// The built-in player's dealings beyond the field (with --autoplay), pressed on the screen with the
// Autoplayer's mouse between its own presses: it collects the return panel once its count-up is over
// (doubled after a rewarded video when one is loaded), presses a booster control for a video whenever its
// booster is off, and saves its gems for the shop's offers in turn, opening the shop to buy each as soon as
// it can and closing it again.
class AutoplayExtras : public Component {
  public:
    // Once the return panel's count-up is over the player reads it and presses a little later.
    static constexpr double kReturnReactionSeconds = 1.0;
    // How often the player looks whether its gems reach the next offer.
    static constexpr double kShopLookSeconds = 1.0;
    // After a visit to the shop that bought nothing (the offer would not pay yet), the player waits this
    // long before opening it again, so the shop's veil does not keep the field's buttons out of reach.
    static constexpr double kShopAgainSeconds = 30.0;
    // How long the player reads an opened shop before pressing in it, and gives up on one that never opened.
    static constexpr double kShopReadSeconds = 0.25;
    static constexpr double kShopGiveUpSeconds = 2.0;
    // How often the player looks at the booster controls, and how long it goes without a booster video
    // after watching one: a few videos an hour, not every booster the moment it ends.
    static constexpr double kBoosterLookSeconds = 5.0;
    static constexpr double kBetweenBoosterVideos = 600.0;

    // usesBoosters: the player presses the booster controls for videos.
    explicit AutoplayExtras(bool usesBoosters = true) : _usesBoosters(usesBoosters) {}

    int32_t gemPurchases() const { return _gemPurchases; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    // Where the player stands with the gem shop.
    enum class ShopStep { shut, opening, bought, leaving };

    // The mouse's part of a frame, after the Autoplayer's and before the interface reads the input.
    void Operate(double now);
    bool TryCollectReturn(double now);
    bool TryShop(double now);
    void TryBoosters(double now);
    bool Click(const Button& button);
    bool ShopOnTop() const;
    void ShopClosed(double now);

    Subscription _beforeUpdate;
    bool _started = false;
    bool _usesBoosters = true;
    Ref<Autoplayer> _player;
    Ref<ReturnPanelView> _returnPanel;
    Ref<GemShopView> _shop;
    Ref<Button> _shopOpen;
    Ref<Button> _shopClose;
    std::vector<Ref<BoosterView>> _boosters;
    std::optional<double> _collectReturnAt;
    ShopStep _shopStep = ShopStep::shut;
    double _shopStepSince = 0.0;
    // The last visit found the offer dark (it would not pay yet), or its press bought nothing.
    bool _shopFoundDark = false;
    // The player takes in the screen first: the return panel opens in the first frames.
    double _nextShopLook = kShopLookSeconds;
    double _gemsBefore = 0.0;
    double _creditsBefore = 0.0;
    double _nextBoosterLook = kBoosterLookSeconds;
    int32_t _gemPurchases = 0;
};

}  // namespace orb
