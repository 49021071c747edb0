#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "economy/ContentError.h"

namespace orb {

class Currency;
class Multiplier;

// What a gem offer gives.
enum class BuyingType { multiplier = 0, timewarp = 1 };

// One offer of the gem shop: for price gems, value added to the global multiplier or value hours of
// income at once.
struct GemOffer {
    BuyingType type = BuyingType::timewarp;
    int32_t price = 1;
    int32_t value = 1;
};

// Where a time warp is paid: the game field.
class TimeWarpTarget {
  public:
    virtual ~TimeWarpTarget() = default;
    // Whether a warp would pay anything now.
    virtual bool CanTimeWarp() const = 0;
    // Pays hours of income; returns what was paid.
    virtual double TimeWarp(int32_t hours) = 0;
};

// The gem shop as "settings/GemShop.json" gives it: how the player earns gems and what they buy.
struct GemShopSettings {
    static constexpr const char* FILE = "settings/GemShop.json";

    // Each time the field reaches a multiple of gemsEveryLevels, gemsPerMilestone gems (0: none).
    int32_t gemsEveryLevels = 0;
    int32_t gemsPerMilestone = 0;
    std::vector<GemOffer> offers;

    static std::variant<GemShopSettings, ContentError> Read(const std::string& file, std::string_view text);
    static std::variant<GemShopSettings, ContentError> Load();
};

// Buying an offer: the gems are taken only when the offer will give something.
class GemShop {
  public:
    GemShop() = delete;

    // Enough gems, and for a time warp a field that would pay.
    static bool CanBuy(const GemOffer& offer, const Currency& gems, const TimeWarpTarget& field);
    // Takes the price and gives the offer; false (nothing taken) when CanBuy doesn't hold or the gems refuse.
    static bool Buy(const GemOffer& offer, Currency& gems, Multiplier& multiplierGlobal,
                    TimeWarpTarget& field);
};

}  // namespace orb
