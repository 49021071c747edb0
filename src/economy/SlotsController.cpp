#include "economy/SlotsController.h"

#include "analytics/EventTracker.h"
#include "economy/CurrencyController.h"
#include "economy/StoredValues.h"
#include "persistence/DataManager.h"
#include "persistence/DoubleText.h"
#include "platform/log/Log.h"

namespace orb {

void SlotsController::OpenSlots(IUpgradeable& upgradeable, bool /*isTouch*/) {
    _upgradeableCurrent = &upgradeable;
    Spin();
    CloseSlots();
}

void SlotsController::CloseSlots() {
    onClosed.Invoke();
    _upgradeableCurrent = nullptr;
}

int32_t SlotsController::tutorialCounter() const {
    return StoredValues::GetInt(KEY_TUTORIAL_COUNTER, 0);
}

void SlotsController::setTutorialCounter(int32_t value) {
    StoredValues::SetInt(KEY_TUTORIAL_COUNTER, value);
}

void SlotsController::Spin() {
    if (!_upgradeableCurrent) {
        Log::Warning("Upgradeable not assigned to slotMachine!");
        return;
    }
    onSpinStarting.Invoke(*_upgradeableCurrent);
    CurrencyController* currencies = CurrencyController::instance();
    if (!currencies) {
        Log::Error("No currencies in the scene to pay the spin with");
        return;
    }
    // The spin's saves go to the disk together when it returns: what it bought first, then what it paid.
    DataManager::SaveBatch batch;
    const double cost = isFreeSpin() ? 0.0 : _upgradeableCurrent->spinPrice();
    Log::Info(DoubleText::Format(cost));
    if (!currencies->credits().Consume(cost)) {
        Log::Info("Not enough credits");
        return;
    }
    if (auto* tracker = EventTracker::instance()) {
        tracker->LogSpinSlot(_upgradeableCurrent->name());
    }
    const bool free = isFreeSpin();
    if (free) {
        _upgradeableCurrent->AddFreeSpin(-1);
    } else {
        _upgradeableCurrent->SpinAdd();
    }
    _upgradeableCurrent->Upgrade(1);
    setTutorialCounter(tutorialCounter() + 1);
    // When the level bought can't be saved, neither is the price, and memory goes back to match the disk.
    // The store puts the table's entries (the tutorial counter among them) back itself; the ball keeps its
    // own copy of level and spins, and the credits live in the wallet.
    batch.OnRolledBack([this, bought = _upgradeableCurrent, cost, free] {
        Log::Info("Spin of " + bought->name() + " undone: " + DoubleText::Format(cost) + " credits back");
        bought->Upgrade(-1);
        if (free) {
            bought->AddFreeSpin(1);
        } else {
            bought->SpinRemove();
        }
        if (CurrencyController* wallet = CurrencyController::instance()) {
            wallet->credits().Add(cost);
        }
    });
    onSpun.Invoke(*_upgradeableCurrent);
}

}  // namespace orb
