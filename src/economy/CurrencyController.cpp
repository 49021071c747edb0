#include "economy/CurrencyController.h"

#include "persistence/DataManager.h"
#include "platform/log/Log.h"

namespace orb {

void CurrencyController::Awake() {
    _income = std::make_unique<Currency>(KEY_INCOME);
    _credits = std::make_unique<Currency>(KEY_CREDITS);
    _gems = std::make_unique<Currency>(KEY_GEMS);
}

void CurrencyController::Start() {
    StartRoutine(AutoSaver());
}

void CurrencyController::OnApplicationPause(bool paused) {
    if (paused) {
        SaveCurrency();
    }
}

void CurrencyController::OnApplicationQuit() {
    SaveCurrency();
}

bool CurrencyController::CollectIncome() {
    if (_isCollectLocked) {
        Log::Info("Income can't be collected while the reset runs");
        return false;
    }
    // Income the credits refuse (the sum would not be finite) stays income rather than vanishing.
    const double collected = _income->count();
    {
        // One group of writes, the credits first: a kill between the two files pays the income twice rather
        // than never, and a newer save of either file can't come between them.
        const DataManager::SaveBatch batch;
        if (_credits->Add(collected)) {
            _credits->Save();
            _income->Consume(collected);
        }
        _credits->Save();
        _income->Save();
    }
    onIncomeCollected.Invoke();
    return true;
}

void CurrencyController::SaveCurrency() {
    _income->Save();
    _credits->Save();
    _gems->Save();
}

Routine CurrencyController::AutoSaver() {
    _isAutoSave = true;
    while (_isAutoSave) {
        co_await _delay;
        // Only what changed since the last save: gems, and credits between purchases, stand still.
        _income->SaveIfChanged();
        _credits->SaveIfChanged();
        _gems->SaveIfChanged();
    }
}

}  // namespace orb
