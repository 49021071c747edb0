/*
 * Makes each choice from its arguments alone, in two passes over the offers, and returns a pointer
 * into the caller's list. The first pass lets a prestige unlock settle the matter; the second
 * gathers the candidates that the closing rules compare.
 */
#include "tools/UpgradePicker.h"

#include <limits>

namespace orb {
namespace {

bool Affordable(const UpgradeOffer& offer, double credits) {
    return offer.allowed && offer.price <= credits;
}

}  // namespace

double UpgradePicker::Worth(const UpgradeOffer& offer) {
    // Catching a zero price here also avoids dividing by it.
    if (offer.price <= 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    return offer.gain / offer.price;
}

const UpgradeOffer* UpgradePicker::Pick(std::span<const UpgradeOffer> offers, double credits,
                                        double incomePerSecond, double patienceSeconds,
                                        double prestigePatienceSeconds) {
    for (const UpgradeOffer& offer : offers) {
        if (!offer.prestige || !offer.unlocks || !offer.allowed) {
            continue;
        }
        if (Affordable(offer, credits)) {
            return &offer;
        }
        // With 400 credits, a price of 1000 and an income of 10, the wait is 60 seconds; a
        // patience of 60 or more saves for it.
        if (incomePerSecond > 0.0 && (offer.price - credits) / incomePerSecond <= prestigePatienceSeconds) {
            return nullptr;
        }
    }
    const UpgradeOffer* cheapestUnlock = nullptr;
    const UpgradeOffer* best = nullptr;
    const UpgradeOffer* bestAffordable = nullptr;
    for (const UpgradeOffer& offer : offers) {
        if (!offer.allowed) {
            continue;
        }
        const bool affordable = Affordable(offer, credits);
        // The strict comparison keeps the earlier offer when prices tie.
        if (offer.unlocks && affordable && (!cheapestUnlock || offer.price < cheapestUnlock->price)) {
            cheapestUnlock = &offer;
        }
        if (!best || Worth(offer) > Worth(*best)) {
            best = &offer;
        }
        if (affordable && (!bestAffordable || Worth(offer) > Worth(*bestAffordable))) {
            bestAffordable = &offer;
        }
    }
    if (cheapestUnlock) {
        return cheapestUnlock;
    }
    // A null best means nothing is allowed, so bestAffordable is null too.
    if (!best || best == bestAffordable) {
        return bestAffordable;
    }
    // Spending now on a worse buy would put the better one further off; wait for it when it is close.
    const double missing = best->price - credits;
    if (incomePerSecond > 0.0 && missing / incomePerSecond <= patienceSeconds) {
        return nullptr;
    }
    // Still null when nothing is affordable.
    return bestAffordable;
}

}  // namespace orb
