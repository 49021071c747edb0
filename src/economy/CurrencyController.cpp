#include "economy/CurrencyController.h"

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
    if (_credits->Add(collected)) {
        _income->Consume(collected);
    }
    _credits->Save();
    _income->Save();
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
