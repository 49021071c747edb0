/*
 * Turns the gem shop's settings text into offers and sells one offer for gems. Load fetches the
 * text and passes it to Read, which hands back either complete settings or an error. CanBuy
 * answers without changing anything; Buy makes its own checks instead of relying on an earlier
 * answer, then gives the offer and takes the price within one save batch.
 */
#include "economy/GemShop.h"

#include "economy/ContentReader.h"
#include "economy/Currency.h"
#include "economy/Multiplier.h"
#include "persistence/DataManager.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

namespace orb {

std::variant<GemShopSettings, ContentError> GemShopSettings::Read(const std::string& file,
                                                                  std::string_view text) {
    using Need = ContentReader::Need;
    ContentReader reader(file, text);
    GemShopSettings settings;
    reader.Int("gemsEveryLevels", settings.gemsEveryLevels, Need::Required, 1);
    reader.Int("gemsPerMilestone", settings.gemsPerMilestone, Need::Required, 1);
    reader.Objects("offers", Need::Required, [&](ContentReader& item) {
        GemOffer offer;
        std::string type;
        item.Text("type", type, Need::Required);
        item.Int("price", offer.price, Need::Required, 1);
        item.Int("value", offer.value, Need::Required, 1);
        // The type is read as text and mapped here; an unknown word is reported only while the
        // item has no earlier problem, so a missing type isn't complained about twice.
        if (type == "multiplier") {
            offer.type = BuyingType::multiplier;
        } else if (type == "timewarp") {
            offer.type = BuyingType::timewarp;
        } else if (item.ok()) {
            item.Fail("type", "must be \"multiplier\" or \"timewarp\"");
        }
        // Added even when the item failed: the error from Finish then discards the whole settings
        // object.
        settings.offers.push_back(offer);
    });
    if (auto error = reader.Finish()) {
        return *error;
    }
    return settings;
}

std::variant<GemShopSettings, ContentError> GemShopSettings::Load() {
    const auto text = Resources::ReadText(FILE);
    if (!text) {
        return ContentError{FILE, "", "can't be read"};
    }
    return Read(FILE, *text);
}

bool GemShop::CanBuy(const GemOffer& offer, const Currency& gems, const TimeWarpTarget& field) {
    if (gems.count() < static_cast<double>(offer.price)) {
        return false;
    }
    return offer.type != BuyingType::timewarp || field.CanTimeWarp();
}

bool GemShop::Buy(const GemOffer& offer, Currency& gems, Multiplier& multiplierGlobal,
                  TimeWarpTarget& field) {
    // Checked before any gems move, because a warp that pays nothing would still cost the price.
    if (offer.type == BuyingType::timewarp && !field.CanTimeWarp()) {
        Log::Info("A time warp would pay nothing now; no gems taken");
        return false;
    }
    const double price = static_cast<double>(offer.price);
    // Written as a negated >= so that a NaN balance is refused as well.
    if (!(gems.count() >= price)) {
        Log::Info("Not enough currency!");
        return false;
    }
    // As with a spin, what the gems buy is stored before the price: a crash between keeps the purchase.
    const DataManager::SaveBatch batch;
    if (offer.type == BuyingType::multiplier) {
        multiplierGlobal.UpgradeBy(offer.value);
    } else {
        field.TimeWarp(offer.value);
    }
    // Runs while the batch is still open, so the price belongs to the same group of saves as the
    // purchase.
    return gems.Consume(price);
}

}  // namespace orb
