/*
 * Computes return and time warp payouts and converts the pending income to and from its stored
 * form. Both payout formulas end in PaidAmount, so callers get either a whole number above 0 or
 * exactly 0. No state is held here: each load and save goes through DataManager, and clearing
 * overwrites the entry with a zero amount.
 */
#include "field/ReturnVisit.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "persistence/DataManager.h"
#include "persistence/DoubleText.h"

namespace orb {
namespace {

// The stored form: the amount as the save store's 15-digit text, the moment as ticks.
struct PendingRecord {
    std::string credits;
    int64_t until = 0;

    friend void to_json(nlohmann::json& json, const PendingRecord& record) {
        json = {{"credits", record.credits}, {"until", record.until}};
    }
    friend void from_json(const nlohmann::json& json, PendingRecord& record) {
        // at() throws when a key is missing, so a record with only one of its two values isn't
        // accepted.
        json.at("credits").get_to(record.credits);
        json.at("until").get_to(record.until);
    }
};

// Cuts before testing: 12.7 gives 12, while 0.9, negative amounts, NaN and infinity give 0.
double PaidAmount(double amount) {
    const double whole = std::trunc(amount);
    return std::isfinite(whole) && whole > 0.0 ? whole : 0.0;
}

}  // namespace

// An absence of 60 seconds pays after a normal leave but not after an advert; 91 seconds pay in
// both cases.
bool ReturnVisit::Counts(double secondsAway, bool wasAd) {
    return secondsAway > kSecondsAfterAd || (secondsAway > kSecondsShortest && !wasAd);
}

double ReturnVisit::Income(double secondsAway, bool wasAd, double dpsTotal, int32_t multiplier) {
    if (!Counts(secondsAway, wasAd)) {
        return 0.0;
    }
    return PaidAmount(secondsAway * dpsTotal * static_cast<double>(multiplier));
}

double ReturnVisit::TimeWarpCredits(int32_t hours, double dpsTotal, int32_t multiplier) {
    const int64_t seconds = static_cast<int64_t>(hours) * 3600;
    return PaidAmount(static_cast<double>(seconds) * dpsTotal * static_cast<double>(multiplier));
}

ReturnVisit::Pending ReturnVisit::LoadPending() {
    DataManager& store = DataManager::instance();
    const PendingRecord record =
        store.LoadOrRecover([&] { return store.Load<PendingRecord>(KEY_RETURN_PENDING); });
    Pending pending;
    const double credits = DoubleText::Parse(record.credits).value_or(0.0);
    // Text that doesn't parse has become 0 by now; this comparison also turns a negative amount or
    // NaN into 0.
    pending.credits = credits > 0.0 ? credits : 0.0;
    pending.until = DateTime(record.until, DateTimeKind::Utc);
    return pending;
}

bool ReturnVisit::SavePending(const Pending& pending) {
    return DataManager::instance().Save(
        PendingRecord{DoubleText::Format(pending.credits), pending.until.ticks()}, KEY_RETURN_PENDING);
}

bool ReturnVisit::ClearPending() {
    return SavePending({});
}

}  // namespace orb
