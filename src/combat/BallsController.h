#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "economy/Multiplier.h"
#include "economy/TimeBonus.h"
#include "persistence/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace orb {

class BallUpgradeable;
class BallView;
class SceneObject;

// The factors of the three global boosters while they are active; the scene may choose others.
struct BallsControllerSettings {
    float touchMultiplier = 6.0f;
    float speedMultiplier = 2.0f;
    float incomeMultiplier = 2.0f;
};

// Knows every ball type, makes one ball view per type and holds what acts on all balls: the global tap,
// speed and income boosters and the global income multiplier. Every point of damage becomes income here.
class BallsController : public SceneSingleton<BallsController> {
  public:
    static constexpr const char* NAME_TOUCH_BOOSTER = "_touchBoosterGlobal";
    static constexpr const char* NAME_SPEED_BOOSTER = "_speedBoosterGlobal";
    static constexpr const char* NAME_INCOME_BOOSTER = "_incomeBoosterGlobal";
    static constexpr const char* NAME_MULTIPLIER_GLOBAL = "multiplierGlobal";
    static constexpr float kSpawnSpread = 0.5f;

    explicit BallsController(BallsControllerSettings settings = {});
    ~BallsController() override;

    // income += income booster × dmg × global multiplier (a multiplier of 0 counts as 1).
    void HandleDamage(double dmg);
    // What a circle lost to a ball or a tap, turned into income by the scene's balls controller, if any.
    static void PayFor(double taken) {
        if (BallsController* balls = instance()) {
            balls->HandleDamage(taken);
        }
    }
    void RegisterBallView(BallView* bw);
    // The non-prestige balls hang under t and stop, for the prestige reset's swirl.
    void SetBallsParent(SceneObject* t);
    // After the reset: the non-prestige balls are freed, hidden and at the origin; every type is reset.
    void ResetBalls();

    // The type at index id of the sorted list, or nullptr beyond it (and for a negative id).
    BallUpgradeable* GetBall(int32_t id) const;
    // The largest index whose type is unlocked; 0 when none is.
    int32_t GetBallIdLastUnlocked() const;
    int32_t GetNormalBallIdLastUnlocked() const;
    void ReadBallViewsParameters();
    // Raises onStatsChanged of every normal type, so their panels and views refresh.
    void RefreshNormalBalls();
    void TriggerBallUpgrade() { onBallUpgraded.Invoke(); }

    TimeBonus* touchBooster() const { return _touchBooster.get(); }
    TimeBonus* speedBooster() const { return _speedBooster.get(); }
    TimeBonus* incomeBooster() const { return _incomeBooster.get(); }
    Multiplier* multiplierGlobal() const { return _multiplierGlobal.get(); }
    BallUpgradeable* ballFirst() const { return _ballFirst; }
    // The damage per second of every type, prestige types included.
    double dpsTotal() const;
    // The UTC clock's ticks as first read in this frame: the boosters' checks of every hit and every speed
    // check of a frame share one reading instead of each asking the system clock.
    int64_t boosterClockTicks() {
        const int64_t frame = scene().clock().frameCount();
        return frame == _boosterClockFrame ? _boosterClockTicks : ReadBoosterClock(frame);
    }

    // Sorted by damageBase; types of equal damageBase keep the order the content delivers them in.
    const std::vector<BallUpgradeable*>& balls() const { return _balls; }
    const std::vector<BallUpgradeable*>& normalBalls() const { return _normalBalls; }
    // The registered views whose objects still exist, in registration order.
    std::vector<BallView*> ballViews() const;

    // After any ball type was upgraded.
    Event<> onBallUpgraded;
    // Each ball type at start-up, once its level is loaded and before its view is made: the HUD makes the
    // type's panel here.
    Event<BallUpgradeable&> onBallLoaded;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static std::vector<BallUpgradeable*> SortedByDamageBase(std::vector<BallUpgradeable*> balls);
    static int32_t LastUnlocked(const std::vector<BallUpgradeable*>& balls);
    void SpawnBallView(BallUpgradeable& ball);
    void LinkTouchBooster(const TimeBonus* booster);
    // The first reading of the frame, kept for the rest of it.
    int64_t ReadBoosterClock(int64_t frame);

    float _touchMultiplier = 6.0f;
    float _speedMultiplier = 2.0f;
    float _incomeMultiplier = 2.0f;
    std::unique_ptr<TimeBonus> _touchBooster;
    std::unique_ptr<TimeBonus> _speedBooster;
    std::unique_ptr<TimeBonus> _incomeBooster;
    std::vector<BallUpgradeable*> _balls;
    std::vector<BallUpgradeable*> _normalBalls;
    std::vector<Ref<BallView>> _ballViews;
    std::unique_ptr<Multiplier> _multiplierGlobal;
    BallUpgradeable* _ballFirst = nullptr;

    int64_t _boosterClockFrame = -1;
    int64_t _boosterClockTicks = 0;

    std::vector<Subscription> _ballUpgrades;
    Subscription _slotsClosed;
};

}  // namespace orb
