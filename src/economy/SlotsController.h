#pragma once

#include <cstdint>

#include "economy/IUpgradeable.h"
#include "persistence/SceneSingleton.h"
#include "platform/core/Event.h"

namespace orb {

// The symbols of the slot machine's reels; only its presentation uses them.
enum class SlotElement { emoji = 0, video = 1, poop = 2, speed = 3, money = 4, size = 5 };

// The one place where a level of a ball or of the tap is bought: each spin takes the price in credits (or one
// free spin) and raises the level by exactly one, within the call.
class SlotsController : public SceneSingleton<SlotsController> {
  public:
    static constexpr const char* KEY_TUTORIAL_COUNTER = "tutorialCounter";

    // Spins once for upgradeable, then closes. isTouch is not used: the tap panel calls this as well.
    void OpenSlots(IUpgradeable& upgradeable, bool isTouch);
    // Has the balls refreshed (onClosed) and forgets the upgradeable.
    void CloseSlots();

    // Successful spins, read from and written to the store directly.
    int32_t tutorialCounter() const;
    void setTutorialCounter(int32_t value);
    bool isFreeSpin() const { return _upgradeableCurrent && _upgradeableCurrent->freeSpins() > 0; }
    bool isSlotsActive() const { return false; }
    int32_t currentUpgradeableId() const { return _currentUpgradeableId; }
    IUpgradeable* upgradeableCurrent() const { return _upgradeableCurrent; }

    // When the machine closes: the balls controller re-reads its ball views and refreshes the normal balls.
    Event<> onClosed;
    // As a spin begins, before anything is paid, with what it is for.
    Event<IUpgradeable&> onSpinStarting;
    // After a successful spin, with what it bought: the slot panel shows the result.
    Event<IUpgradeable&> onSpun;

  private:
    void Spin();

    IUpgradeable* _upgradeableCurrent = nullptr;
    int32_t _currentUpgradeableId = -1;
};

}  // namespace orb
