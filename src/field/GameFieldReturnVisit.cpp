// The return visit and the time warp of the game field: what the time away and a warp pay.
#include <algorithm>

#include "analytics/EventTracker.h"
#include "economy/CurrencyController.h"
#include "field/FieldServices.h"
#include "field/GameFieldController.h"
#include "field/ReturnVisit.h"
#include "persistence/DataManager.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"

namespace orb {

// Adds what the latest absence earned to the amount already waiting, then offers the sum.
// onLastVisitChecked fires on every path, after any offer.
void GameFieldController::CheckLastVisit() {
    // Nothing is read or changed while the tutorial panel is up, so the stored visit and the
    // waiting amount stay for a later check.
    if (_services->isTutorialPanelActive()) {
        onLastVisitChecked.Invoke();
        return;
    }
    DataManager& store = DataManager::instance();
    const DateTime last = store.LoadOrRecover([&] { return store.LoadDateTime(KEY_DATETIME_LASTVISIT); });
    ReturnVisit::Pending pending = ReturnVisit::LoadPending();
    if (last != DateTime() || pending.credits > 0.0) {
        const bool wasAd =
            store.LoadOrRecover([&] { return store.Load<bool>(KEY_WAS_SHOWING_AD_LAST_VISIT); });
        const DateTime now = WallClock::UtcNow();
        // The time up to pending.until is already in the waiting amount.
        const DateTime from = pending.credits > 0.0 ? std::max(last, pending.until) : last;
        // With the last visit at 10:00, pending.until at 10:30 and now at 11:00, this gives 1800
        // seconds, not 3600.
        const double secondsAway =
            static_cast<double>(now.ticks() - from.ticks()) / static_cast<double>(DateTime::kTicksPerSecond);
        if (last != DateTime() && ReturnVisit::Counts(secondsAway, wasAd)) {
            if (EventTracker* tracker = EventTracker::instance()) {
                tracker->LogIdlePopupShow();
            }
            const double income =
                ReturnVisit::Income(secondsAway, wasAd, _services->dpsTotal(), _services->multiplierGlobal());
            if (income > 0.0) {
                // Amount and moment move together: a second check before the visit time is saved
                // again counts only from now.
                pending.credits += income;
                pending.until = now;
                ReturnVisit::SavePending(pending);
            }
        }
    }
    // An amount left from an earlier visit is offered again even when this absence added nothing.
    if (pending.credits > 0.0) {
        _services->ShowPanelReturn(pending.credits);
        onReturnIncomeOffered.Invoke(pending.credits);
    }
    onLastVisitChecked.Invoke();
}

void GameFieldController::SaveDateCurrent() {
    DataManager::instance().Save(WallClock::UtcNow(), KEY_DATETIME_LASTVISIT);
}

double GameFieldController::returnIncomePending() const {
    return ReturnVisit::LoadPending().credits;
}

// Pays the waiting amount times the multiplier, which counts as at least 1: 500 waiting pays 1000
// for 2 and 500 for 0.
double GameFieldController::CollectReturnIncome(int32_t multiplier) {
    CurrencyController* currencies = CurrencyController::instance();
    const ReturnVisit::Pending pending = ReturnVisit::LoadPending();
    if (!currencies || pending.credits <= 0.0) {
        return 0.0;
    }
    const double paid = pending.credits * static_cast<double>(std::max(1, multiplier));
    {
        // The batch spans the balance, the visit time and the cleared entry, and ends before the
        // listeners run.
        const DataManager::SaveBatch batch;
        // A refused Add returns before the entry is cleared, so the amount keeps waiting. After a
        // payout a second call finds 0 and pays nothing.
        if (!currencies->credits().Add(paid)) {
            return 0.0;
        }
        currencies->credits().Save();
        SaveDateCurrent();
        ReturnVisit::ClearPending();
    }
    onReturnIncomeCollected.Invoke(paid);
    return paid;
}

// Tests only the reset and the damage; TimeWarp can still return 0, for example when the amount is
// below one whole credit.
bool GameFieldController::CanTimeWarp() const {
    return !_isResetInProgress && _services->dpsTotal() > 0.0;
}

double GameFieldController::TimeWarp(int32_t hours) {
    CurrencyController* currencies = CurrencyController::instance();
    if (!currencies) {
        return 0.0;
    }
    if (_isResetInProgress) {
        Log::Info("No time warp while the reset runs");
        return 0.0;
    }
    const double credits =
        ReturnVisit::TimeWarpCredits(hours, _services->dpsTotal(), _services->multiplierGlobal());
    // Add is reached only with an amount above 0, and the balance is saved only once Add has
    // accepted it.
    if (credits <= 0.0 || !currencies->credits().Add(credits)) {
        return 0.0;
    }
    currencies->credits().Save();
    return credits;
}

}  // namespace orb
