/*
 * Turns economy values into the strings and the slider fraction that the screen shows. Amounts
 * mostly go through NumsExt::Shorten, while gems and countdowns share PlainInteger. The functions
 * keep no state, so the caller has to ask again whenever a value changes.
 */
#include "ui/PanelTexts.h"

#include <cmath>
#include <cstdio>

#include "economy/BallUpgradeable.h"
#include "economy/TouchUpgradeable.h"
#include "ui/PanelRules.h"
#include "ui/format/NumsExt.h"

namespace orb {
namespace {

// Infinity and NaN are left to Shorten, so only finite values reach the integer format.
std::string PlainInteger(double value) {
    if (!std::isfinite(value)) {
        return NumsExt::Shorten(value);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace

std::string PanelTexts::Level(int32_t levelCurrent) {
    return kLevelPrefix + std::to_string(levelCurrent);
}

std::string PanelTexts::Credits(double credits) {
    // The balance always shows a number: the shortening gives nothing below 0.5.
    std::string text = NumsExt::Shorten(credits);
    return text.empty() ? std::string("0") : text;
}

std::string PanelTexts::CreditsAdd(double amount) {
    std::string text = "+";  // appended, not "+" + …: GCC 12 warns falsely (-Wrestrict) on that at -O3
    text += NumsExt::Shorten(amount);
    return text;
}

std::string PanelTexts::Income(double income) {
    return income <= 0.001 ? std::string("0") : NumsExt::Shorten(income);
}

std::string PanelTexts::Multiplier(int32_t multi) {
    if (multi == 0 || multi == 1) {
        return {};
    }
    std::string text = "x";
    text += std::to_string(multi);
    return text;
}

std::string PanelTexts::Gems(double gems) {
    return PlainInteger(gems);
}

float PanelTexts::ProgressSlider(float levelProgress) {
    const float value = 1.0f - levelProgress;
    // The input is the share still left, so 0.25 gives 0.75. The negated comparison also sends NaN
    // to 0, which a plain "value <= 0" would let through.
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return value > 1.0f ? 1.0f : value;
}

std::string PanelTexts::BallLevel(const BallUpgradeable& ball) {
    return ball.level() != 0 ? "lvl " + std::to_string(ball.level()) : std::string();
}

std::string PanelTexts::BallDamage(const BallUpgradeable& ball) {
    return kPrefixDamage + NumsExt::Shorten(ball.damageCurrentBoosted());
}

// For a level 0 ball that requires level 5, field level 3 gives "5 lvl"; from field level 5 on it
// gives the price or "Free".
std::string PanelTexts::BallPrice(const BallUpgradeable& ball, int32_t levelCurrent, bool showsHint) {
    if (ball.level() != 0 || PanelRules::CanUnlock(ball, levelCurrent) || showsHint) {
        return ball.freeSpins() > 0 ? std::string(kFree) : NumsExt::Shorten(ball.spinPrice());
    }
    return std::to_string(ball.requiredLevel()) + " lvl";
}

std::string PanelTexts::TouchLevel(const TouchUpgradeable& touch) {
    // Widened before adding 1, so the largest int32_t level can't overflow.
    return "lvl " + std::to_string(static_cast<int64_t>(touch.level()) + 1);
}

std::string PanelTexts::TouchDamage(const TouchUpgradeable& touch) {
    return kPrefixDamage + NumsExt::Shorten(touch.damageCurrent());
}

std::string PanelTexts::TouchPrice(const TouchUpgradeable& touch) {
    return NumsExt::Shorten(touch.spinPrice());
}

std::string PanelTexts::BoosterSeconds(float secondsRemaining) {
    // "#.": whole seconds rounded half away from zero, nothing at all for 0.
    const double whole = std::round(static_cast<double>(secondsRemaining));
    // Rounding beforehand makes 2.5 read "3", where "%.0f" alone would usually print "2". Negative
    // zero also equals 0.0, so "-0" never appears.
    return whole == 0.0 ? std::string() : PlainInteger(whole);
}

}  // namespace orb
