/*
 * Turns one ball type's settings and progress into levels, income per second and boosts. Upgrade
 * and ResetStats write the new state through the base, save it and only then raise onStatsChanged,
 * so listeners find it already saved. A prestige unlock is the exception: it is announced before
 * the level changes. The three boosts share one check that refuses a locked ball.
 */
#include "economy/BallUpgradeable.h"

#include <algorithm>
#include <utility>

#include "economy/SlotsController.h"
#include "persistence/DelayedActions.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

namespace orb {

// The base is built before the members, so it reads settings.name while settings is still whole;
// the move comes after.
BallUpgradeable::BallUpgradeable(BallTypeSettings settings)
    : UpgradeableBase(settings.name), _settings(std::move(settings)) {
    SetDef(_settings);
}

void BallUpgradeable::Load() {
    LoadState();
}

void BallUpgradeable::Upgrade(int32_t up) {
    // Must come before SetLevel: only a step up from level 0 is an unlock, and onPrestigeUnlocked
    // listeners still see level 0.
    if (up > 0 && level() == 0 && isPrestige()) {
        // The machine is closed once the reset has begun, so it refreshes the balls the reset left.
        if (Scene::current()) {
            DelayedActions::ActionDelayed(
                [] {
                    if (auto* slots = SlotsController::instance()) {
                        slots->CloseSlots();
                    }
                },
                kCloseSlotsDelay);
        }
        onPrestigeUnlocked.Invoke();
    }
    // A negative up stops at 0: level 3 with up -5 gives max(0, -2) = 0.
    SetLevel(std::max(0, level() + up));
    Save();
    onStatsChanged.Invoke();
    onUpgraded.Invoke();
}

void BallUpgradeable::SpinAdd() {
    UpgradeableBase::SpinAdd();
    Log::Info(name() + "  Spin Add " + std::to_string(spinCount()));
}

void BallUpgradeable::ResetStats() {
    if (isPrestige()) {
        return;
    }
    SetFreeSpins(0);
    SetLevel(0);
    SetSpinCount(0);
    Save();
    onStatsChanged.Invoke();
}

double BallUpgradeable::damageCurrentBoosted() const {
    const float power = boosterPower() ? boosterPower()->currentMultiplier() : 1.0f;
    return damageCurrent() * static_cast<double>(power);
}

// Boosters don't count here: damage 100 at speed 10 gives about 100 * 1.35 * 1 = 135, and about
// 175.5 for a prestige ball.
double BallUpgradeable::dps() const {
    if (level() == 0) {
        return 0.0;
    }
    // The factors are single-precision numbers widened to double, and speed / 10 is a float division, so the
    // return-visit income is the same on every device.
    double dps = damageCurrent() * static_cast<double>(kDpsFactor);
    dps *= static_cast<double>(speed() / 10.0f);
    dps *= isPrestige() ? static_cast<double>(kPrestigeDpsFactor) : 1.0;
    return dps;
}

void BallUpgradeable::AddSpeed() {
    Boost(boosterSpeed(), _def.boosterSpeedTime);
}

void BallUpgradeable::AddSize() {
    Boost(boosterSize(), _def.boosterSizeTime);
}

void BallUpgradeable::AddPower() {
    Boost(boosterPower(), _def.boosterPowerTime);
}

void BallUpgradeable::Boost(TimeBonus* booster, int32_t seconds) {
    if (level() == 0) {
        Log::Info("Can't activate booster! Locked!");
        return;
    }
    if (booster) {
        booster->RenewTime(seconds);
    }
}

}  // namespace orb
