#pragma once

#include <cstdint>
#include <string>

#include "economy/BallTypeSettings.h"
#include "economy/UpgradeableBase.h"
#include "platform/core/Event.h"

namespace orb {

class Template;

// One ball type: its authored settings and the player's progress with it (level, spins, boosters).
class BallUpgradeable : public UpgradeableBase {
  public:
    static constexpr const char* ID_BALL_SPINS = "_spins";
    static constexpr float kDpsFactor = 1.35f;
    static constexpr float kPrestigeDpsFactor = 1.3f;
    static constexpr float kCloseSlotsDelay = 0.2f;
    // The looks that onSetSprites asks the ball's panel for.
    static constexpr int32_t kSpritesTapHere = 2;
    static constexpr int32_t kSpritesTapToUpgrade = 3;
    static constexpr int32_t kSpritesDefault = -1;

    explicit BallUpgradeable(BallTypeSettings settings);

    const BallTypeSettings& settings() const { return _settings; }
    float speed() const { return _settings.speed; }
    bool isPrestige() const { return _settings.isPrestige; }
    int32_t requiredLevel() const override { return _settings.levelRequired; }

    // The three boosters, then the stored level and paid spins. Once, when the balls start.
    void Load();
    void Upgrade(int32_t up) override;
    void SpinAdd() override;
    // Back to locked with no spins; a prestige ball keeps everything.
    void ResetStats();

    double damageCurrent() const override { return GrowDamage(); }
    double damageCurrentBoosted() const;
    // Damage per second for the return-visit income: 0 while locked.
    double dps() const;

    void AddSpeed() override;
    void AddSize() override;
    void AddPower() override;

    void SetTapHere() { onSetSprites.Invoke(kSpritesTapHere); }
    void SetTapToUpgrade() { onSetSprites.Invoke(kSpritesTapToUpgrade); }
    void SetTapDefault() { onSetSprites.Invoke(kSpritesDefault); }

    // The template of this type's ball view, set by whoever builds the views from the content.
    const Template* viewTemplate() const { return _viewTemplate; }
    void SetViewTemplate(const Template* view) { _viewTemplate = view; }

    Event<int32_t> onSetSprites;
    // After every Upgrade: the balls controller raises its onBallUpgraded from here, and the click plays.
    Event<> onUpgraded;
    // When a spin unlocks a prestige ball: the game field starts its prestige reset from here.
    Event<> onPrestigeUnlocked;

  protected:
    const char* spinsKeySuffix() const override { return ID_BALL_SPINS; }

  private:
    void Boost(TimeBonus* booster, int32_t seconds);

    BallTypeSettings _settings;
    const Template* _viewTemplate = nullptr;
};

}  // namespace orb
