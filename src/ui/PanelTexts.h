#pragma once

#include <cstdint>
#include <string>

namespace orb {

class BallUpgradeable;
class TouchUpgradeable;

// The texts of the game screen, from the values they show: every amount shortened, every label as the
// player reads it. Kept apart from the widgets so that each text has one definition.
class PanelTexts {
  public:
    static constexpr const char* kLevelPrefix = "Level: ";
    static constexpr const char* kPrefixDamage = "Power: ";
    static constexpr const char* kTapToUnlock = "Tap to unlock";
    static constexpr const char* kTapToUpgrade = "Tap to upgrade";
    static constexpr const char* kFree = "Free";

    PanelTexts() = delete;

    // The field's own level number, at start and on every level-up: the same count the locked balls' "N lvl"
    // uses, so a ball asking for level 2 unlocks when the label reads "Level: 2".
    static std::string Level(int32_t levelCurrent);
    // Shortened, and "0" rather than nothing for an empty balance.
    static std::string Credits(double credits);
    // "+" and the shortened amount, shown while a collection counts up.
    static std::string CreditsAdd(double amount);
    // "0" for nothing to collect (up to 0.001), else shortened (which is empty for a sliver below 0.5).
    static std::string Income(double income);
    // Empty for a factor of 0 or 1, else "x" and the factor.
    static std::string Multiplier(int32_t multi);
    // The gems' plain integer text, never shortened.
    static std::string Gems(double gems);
    // The level-progress slider: the share of the level destroyed, kept within 0..1.
    static float ProgressSlider(float levelProgress);

    // "lvl N", empty while the ball is locked.
    static std::string BallLevel(const BallUpgradeable& ball);
    static std::string BallDamage(const BallUpgradeable& ball);
    // The price of the next spin ("Free" with a free spin), or the lock reason "N lvl" for a locked ball
    // the field's level does not allow yet; a panel showing a hint always shows the price.
    static std::string BallPrice(const BallUpgradeable& ball, int32_t levelCurrent, bool showsHint);

    // "lvl " and the tap's level + 1: the tap starts at level 0 and is never locked.
    static std::string TouchLevel(const TouchUpgradeable& touch);
    static std::string TouchDamage(const TouchUpgradeable& touch);
    static std::string TouchPrice(const TouchUpgradeable& touch);

    // Whole seconds of a booster's countdown, empty at 0.
    static std::string BoosterSeconds(float secondsRemaining);
};

}  // namespace orb
