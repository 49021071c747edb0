#pragma once

#include <span>

namespace orb {

class IUpgradeable;

// One level the player could buy next, as the picker weighs it.
struct UpgradeOffer {
    IUpgradeable* upgradeable = nullptr;
    bool isTouch = false;
    // Credits the spin takes: 0 for a free spin.
    double price = 0.0;
    // Damage per second the level adds.
    double gain = 0.0;
    // The screen lets the button be pressed once the price is covered (required level, the tap's lock).
    bool allowed = false;
    // A ball type that is still locked.
    bool unlocks = false;
    // A prestige type: buying it restarts the run.
    bool prestige = false;
};

// Chooses what a thrifty player buys: a new ball type as soon as it is allowed and affordable, otherwise the
// affordable level with the most damage per credit, except that it saves up when a better buy is only a
// short wait away.
class UpgradePicker {
  public:
    UpgradePicker() = delete;

    // The offer to buy now, or nullptr to wait. incomePerSecond tells how soon a dearer offer comes within
    // reach; the picker waits for it at most patienceSeconds. A locked prestige type is bought as soon as it
    // is allowed and affordable, and saved for (nothing else bought) once it is at most
    // prestigePatienceSeconds of income away.
    static const UpgradeOffer* Pick(std::span<const UpgradeOffer> offers, double credits,
                                    double incomePerSecond, double patienceSeconds,
                                    double prestigePatienceSeconds = 0.0);
    // Damage per second per credit; a free spin beats every paid one.
    static double Worth(const UpgradeOffer& offer);
};

}  // namespace orb
