#pragma once

#include <memory>

#include "economy/Currency.h"
#include "persistence/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/routine/Routine.h"

namespace orb {

// Owns the three currencies of the game, keeps them saved (every 3 s of game time, on pause, on quit) and
// moves collected income into credits.
class CurrencyController : public SceneSingleton<CurrencyController> {
  public:
    static constexpr const char* KEY_INCOME = "income";
    static constexpr const char* KEY_CREDITS = "credits";
    static constexpr const char* KEY_GEMS = "gems";
    static constexpr float kAutoSaveSeconds = 3.0f;

    // Made when the component is created; every other component reads them once it starts.
    Currency& income() const { return *_income; }
    Currency& credits() const { return *_credits; }
    Currency& gems() const { return *_gems; }

    bool isAutoSave() const { return _isAutoSave; }
    // Ends the periodic save after its current wait; nothing in the game does this.
    void setIsAutoSave(bool value) { _isAutoSave = value; }

    // All income into credits; both are saved. Refused (false, with a log line) while collection is locked.
    bool CollectIncome();
    // The prestige reset locks collection while it runs, so what it takes away can't be collected first.
    bool isCollectLocked() const { return _isCollectLocked; }
    void setCollectLocked(bool locked) { _isCollectLocked = locked; }
    void SaveCurrency();

    // After each collection: the game field counts collections for its interstitial rule.
    Event<> onIncomeCollected;

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    Routine AutoSaver();

    std::unique_ptr<Currency> _income;
    std::unique_ptr<Currency> _credits;
    std::unique_ptr<Currency> _gems;
    bool _isAutoSave = false;
    bool _isCollectLocked = false;
    // One wait, made once and reused by every pass of the periodic save.
    Seconds _delay{kAutoSaveSeconds};
};

}  // namespace orb
